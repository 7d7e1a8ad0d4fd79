/*
 * Writes the benchmark task files and loads them through the player, beside helpers that give a
 * process memory figure, a file's size and the cost of a plain read. A task file is a header of
 * grade, filler, kind and password lines, then a body sent through the same open writer, so the
 * header has to come first. A load runs without a person: one hook answers the file dialog with
 * the path, another catches the error box's text, and that text comes back as an exception. The
 * names listed and the names written must stay the same, because bench_load builds its paths from
 * the list.
 */
#include "BenchFiles.h"

#include <fstream>

#include "Encoding.h"
#include "ErrorBox.h"
#include "FileDialogs.h"
#include "PlayerProgram.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"
#include "Unit1.h"

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::size_t MB = 1024 * 1024;

// A 38-character line of Cyrillic and Latin text that changes with `n`.
std::string OrdinaryLine(std::size_t n)
{
    // CP1251 holds each of these 42 letters in one byte, so an index below picks a whole letter;
    // in UTF-8 it could land inside a Cyrillic one.
    static const std::string letters = platform::ToCp1251(
        QStringLiteral("абвгдежзийклмнопрстуфхцчшщъыьэюяABCDEFGHIJ"));
    std::string line;
    for (std::size_t i = 0; i < 38; ++i)
        line.push_back(letters[(n * 7 + i * 3) % letters.size()]);
    return line;
}

void WriteHeader(taskfile::TaskFileWriter& writer, const std::string& kind)
{
    for (const char* grade : {"090 - 5", "070 - 4", "050 - 3", "030 - 2", "000 - 1"})
        writer.WritePlainLine(grade);
    writer.WriteFillerLines();
    writer.WriteScrambledLine(kind);
    writer.WriteScrambledLine(taskfile::NoPasswordMarker);
}

void WriteOrdinary(taskfile::TaskFileWriter& writer, std::size_t bodyBytes)
{
    WriteHeader(writer, taskfile::CheckKindMarker);
    // Counts 40 bytes for a line of 38 characters and leaves the header out, so 1 MB comes to
    // 26,215 lines.
    for (std::size_t n = 0, written = 0; written < bodyBytes; ++n, written += 40)
        writer.WriteScrambledLine(OrdinaryLine(n));
}

// 100 MB of two-character lines: some 26 million rows, where the cost of
// each row shows.
void WriteShortLines(taskfile::TaskFileWriter& writer)
{
    WriteHeader(writer, taskfile::CheckKindMarker);
    // The view points into a temporary string, which lives until the whole call has returned; kept
    // in a variable of its own, it would dangle.
    for (std::size_t n = 0, written = 0; written < 100 * MB; ++n, written += 4)
        writer.WriteScrambledLine(std::string_view(OrdinaryLine(n)).substr(0, 2));
}

void WriteLongTest(taskfile::TaskFileWriter& writer)
{
    WriteHeader(writer, taskfile::TestKindMarker);
    for (int q = 0; q < taskfile::MaxQuestions; ++q) {
        for (int line = 0; line < taskfile::TestBlockLines; ++line) {
            std::string text;
            // Whole 38-character pieces are joined until they reach 4,000: 106 of them make 4,028,
            // and the resize cuts the last 28.
            for (std::size_t n = 0; text.size() < 4000; ++n)
                text += OrdinaryLine(n + std::size_t(q * 6 + line));
            text.resize(4000);
            writer.WriteScrambledLine(text);
        }
    }
}

// One 50 MB question of a knowledge check, behind a real header, so that
// loading it shows it as question 1.
void WriteOneLine(taskfile::TaskFileWriter& writer)
{
    WriteHeader(writer, taskfile::CheckKindMarker);
    std::string line;
    line.reserve(50 * MB);
    // Stops at the first length not below 50 MB: 1,379,706 pieces make 52,428,828 bytes, 28 over.
    for (std::size_t n = 0; line.size() < 50 * MB; ++n)
        line += OrdinaryLine(n);
    writer.WriteScrambledLine(line);
}
}  // namespace

const std::vector<BenchFile>& BenchFiles()
{
    static const std::vector<BenchFile> files = {
        {"body1MB.zdn", "1 MB of 38-character lines"},
        {"body10MB.zdn", "10 MB of 38-character lines"},
        {"body50MB.zdn", "50 MB of 38-character lines"},
        {"short100MB.zdn", "100 MB of 2-character lines (26 M rows)"},
        {"test225x4000.zdn", "225-question test, 4,000-character lines"},
        {"oneLine50MB.zdn", "one 50 MB line (question 1)"},
    };
    return files;
}

void WriteBenchFiles(const std::string& folder)
{
    const auto write = [&](const std::string& name, auto body) {
        taskfile::TaskFileWriter writer;
        writer.CreateTaskFile(folder + "/" + name);
        body(writer);
        writer.CloseTaskFile();
    };
    write("body1MB.zdn", [](auto& w) { WriteOrdinary(w, 1 * MB); });
    write("body10MB.zdn", [](auto& w) { WriteOrdinary(w, 10 * MB); });
    write("body50MB.zdn", [](auto& w) { WriteOrdinary(w, 50 * MB); });
    write("short100MB.zdn", [](auto& w) { WriteShortLines(w); });
    write("test225x4000.zdn", [](auto& w) { WriteLongTest(w); });
    write("oneLine50MB.zdn", [](auto& w) { WriteOneLine(w); });
}

// Lines of "name: value unit"; the first word names the field.
std::size_t StatusBytes(const std::string& field)
{
    // `field` comes without its colon. "VmRSS: 2048 kB" gives 2048 * 1024 = 2,097,152; a field
    // that isn't found, or a file that doesn't open, gives 0.
    std::ifstream status("/proc/self/status");
    std::string name;
    std::size_t kilobytes = 0;
    std::string unit;
    while (status >> name) {
        if (name == field + ":") {
            status >> kilobytes >> unit;
            return kilobytes * 1024;
        }
        // Drops the rest of a line that didn't match, so that the next word read is again a field
        // name; `unit` is just scratch space here.
        std::getline(status, unit);
    }
    return 0;
}

std::size_t FileSize(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        throw std::runtime_error("cannot stat " + path);
    return static_cast<std::size_t>(info.st_size);
}

std::size_t RawRead(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    struct stat info {};
    ::fstat(fd, &info);
    const auto size = static_cast<std::size_t>(info.st_size);
    // Left uninitialised on purpose: filling it with zeros would touch the whole buffer once
    // before the read and raise the floor.
    const auto buffer = std::make_unique_for_overwrite<char[]>(size);
    std::size_t done = 0;
    while (done < size) {
        // One read may return fewer bytes than asked for, so the rest is asked for again. End of
        // file or an error ends the loop, and the count so far is returned.
        const ssize_t got = ::read(fd, buffer.get() + done, size - done);
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return done;
}

// Every window is made here, as at a start before the player made its
// windows on demand, so that a load measures the load alone.
LoadingPlayer::LoadingPlayer() : program_(std::make_unique<player::PlayerProgram>())
{
    program_->Form2.get();
    program_->Form3.get();
    program_->Form4.get();
    program_->Form5.get();
    program_->Form6.get();
    program_->Form7.get();
    platform::SetErrorBoxHook([this](const QString& text) { error_ = text; });
}

LoadingPlayer::~LoadingPlayer()
{
    // The error hook holds `this`, so it has to go before `error_` does; members are destroyed
    // after this body has run.
    platform::SetErrorBoxHook({});
    platform::SetFileDialogHook({});
}

void LoadingPlayer::Load(const std::string& path)
{
    const QString name = QFile::decodeName(path.c_str());
    // The hook stays set after this call returns, so it keeps its own copy of the name.
    platform::SetFileDialogHook([name](const platform::FileDialogRequest&) { return name; });
    program_->Form1->N2Click();
    // Nothing clears `error_`, so after one reported error later loads on this object throw too;
    // use a new player.
    if (!error_.isEmpty())
        throw std::runtime_error("the player reported: " + error_.toStdString());
}
