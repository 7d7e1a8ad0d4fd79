// The task files the benchmarks load, and a player that loads them the way
// "Файл" / "Открыть" does.
#pragma once

#include <QString>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace player {
class PlayerProgram;
}

struct BenchFile {
    std::string name;     // file name inside the benchmark folder
    std::string summary;  // what its body holds
};

// Ordinary bodies of 1, 10 and 50 MB, 100 MB of two-character lines, a
// 225-question test with 4,000-character lines, and a body that is one 50 MB
// line.
const std::vector<BenchFile>& BenchFiles();

// Writes every benchmark file into `folder` with the task file writer.
void WriteBenchFiles(const std::string& folder);

std::size_t FileSize(const std::string& path);

// A "VmRSS:" or "VmHWM:" figure of /proc/self/status, in bytes.
std::size_t StatusBytes(const std::string& field);

// Reads the whole file into memory with one buffer of its size: the floor a
// load is measured against. Returns the number of bytes read.
std::size_t RawRead(const std::string& path);

// Builds a fresh player (a QApplication must exist) and loads `path` through
// its "Открыть"; throws if the player reports an error.
class LoadingPlayer {
public:
    LoadingPlayer();
    ~LoadingPlayer();
    void Load(const std::string& path);

private:
    std::unique_ptr<player::PlayerProgram> program_;
    QString error_;
};
