// The editor's line editor opening and saving each benchmark file, every
// measurement in a fresh process as a user's program runs, against its floor
// in the same run: one buffered read of the file for opening, one buffered
// write of the same bytes with a sync for saving.
//
//   bench_line_editor FOLDER [REPETITIONS [FILE...]]
// FOLDER holds the files make_bench_files writes. Prints the medians of the
// repetitions (interleaved), the ratios, the peak memory of an open beyond
// the bare program as a multiple of the file's size, and the longest time
// the event loop went unanswered while the rows loaded, and the longest a
// screen reader's call waited meanwhile (target: under 100 ms). Naming FILEs
// (as make_bench_files names them) measures only those.
//
// The screen reader is a thread that asks the window's accessibility tree
// one thing at a time, each call posted to the event loop and waited for, as
// Qt's accessibility bridge gets a screen reader's calls from its D-Bus
// thread.
//
//   bench_line_editor --one MODE FILE SCRATCH
// One measurement (read, open, write or save) in this process; prints
// "<milliseconds> <peak bytes beyond the bare program> <longest stall ms>
// <longest call ms>".
#include "BenchFiles.h"
#include "WatchedRun.h"

#include "EditorProgram.h"
#include "ErrorBox.h"
#include "FileDialogs.h"
#include "Unit1.h"
#include "Unit6.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAndSync(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create " + path);
    constexpr std::size_t Buffer = 64 * 1024;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.data() + done, std::min(Buffer, bytes.size() - done));
        if (put <= 0)
            throw std::runtime_error("cannot write " + path);
        done += std::size_t(put);
    }
    ::fsync(fd);
    ::close(fd);
}

using Outcome = Watched;

// Opens `path` in a fresh editor through "Файл" / "Открыть", from inside the
// event loop, watched until the rows are all shown and drawn.
Outcome OpenInLineEditor(QApplication& app, editor::EditorProgram& program, const QString& path)
{
    QString error;
    platform::SetErrorBoxHook([&](const QString& text) { error = text; });
    platform::SetFileDialogHook([path](const platform::FileDialogRequest&) { return path; });
    program.Form1->show();
    app.processEvents();

    const Outcome outcome = RunWatched(
        app, program.Form6.get(), [&] { program.Form1->N6->trigger(); },
        [&] { return program.Form6->isVisible() && !program.Form6->IsLoading(); });
    if (!error.isEmpty())
        throw std::runtime_error("the editor reported: " + error.toStdString());
    return outcome;
}

Outcome RunOne(int argc, char* argv[], const std::string& mode, const std::string& path,
               const std::string& scratch)
{
    if (mode == "read") {
        const auto start = std::chrono::steady_clock::now();
        RawRead(path);
        return {Milliseconds(std::chrono::steady_clock::now() - start), 0, 0, 0};
    }
    if (mode == "write") {
        const std::string bytes = ReadAll(path);
        const auto start = std::chrono::steady_clock::now();
        WriteAndSync(scratch, bytes);
        return {Milliseconds(std::chrono::steady_clock::now() - start), 0, 0, 0};
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    editor::EditorProgram program;
    if (mode == "open")
        return OpenInLineEditor(app, program, QFile::decodeName(path.c_str()));
    if (mode == "save") {
        WriteAndSync(scratch, ReadAll(path));
        OpenInLineEditor(app, program, QFile::decodeName(scratch.c_str()));
        if (program.Form6->IsViewOnly())
            return {-1, 0, 0, 0};  // a file only viewed offers no save
        QString error;
        platform::SetErrorBoxHook([&](const QString& text) { error = text; });
        const auto start = std::chrono::steady_clock::now();
        program.Form6->Button2->click();
        const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
        if (!error.isEmpty())
            throw std::runtime_error("the editor reported: " + error.toStdString());
        return {ms, 0, 0, 0};
    }
    throw std::runtime_error("unknown mode " + mode);
}

Outcome Spawn(const std::string& self, const std::string& mode, const std::string& path,
              const std::string& scratch)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDERR_FILENO);
        ::close(pipeFds[0]);
        ::execl(self.c_str(), self.c_str(), "--one", mode.c_str(), path.c_str(), scratch.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, std::size_t(got));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Outcome outcome;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0
        || std::sscanf(output.c_str(), "%lf %zu %lf %lf", &outcome.ms, &outcome.peak, &outcome.stall, &outcome.call)
               != 4)
        throw std::runtime_error(mode + " of " + path + " failed: " + output);
    return outcome;
}

template <class T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[])
{
    try {
        if (argc == 5 && std::string(argv[1]) == "--one") {
            const Outcome o = RunOne(1, argv, argv[2], argv[3], argv[4]);
            std::printf("%.3f %zu %.1f %.1f\n", o.ms, o.peak, o.stall, o.call);
            std::fflush(stdout);
            std::_Exit(0);  // what the program frees at its end is no part of it
        }
        if (argc < 2) {
            std::fprintf(stderr, "usage: bench_line_editor FOLDER [REPETITIONS [FILE...]]\n");
            return 2;
        }
        const std::string folder = argv[1];
        const int repetitions = argc >= 3 ? std::stoi(argv[2]) : 5;
        const std::vector<std::string> chosen(argv + std::min(argc, 3), argv + argc);
        const std::string self = "/proc/self/exe";
        const std::string scratch = folder + "/scratch.zdn";

        std::printf("%-44s %9s %9s %9s %9s %8s %8s %8s %9s\n", "Task file", "read ms", "open ms",
                    "open/rd", "stall ms", "call ms", "mem/file", "save ms", "save/wr");
        for (const BenchFile& file : BenchFiles()) {
            if (!chosen.empty() && std::ranges::find(chosen, file.name) == chosen.end())
                continue;
            const std::string path = folder + "/" + file.name;
            std::map<std::string, std::vector<Outcome>> runs;
            for (int i = 0; i < repetitions; ++i)
                for (const char* mode : {"read", "open", "write", "save"})
                    runs[mode].push_back(Spawn(self, mode, path, scratch));
            const auto median = [&](const std::string& mode, auto field) {
                std::vector<double> values;
                for (const Outcome& o : runs[mode])
                    values.push_back(double(o.*field));
                return Median(values);
            };
            const double read = median("read", &Outcome::ms);
            const double open = median("open", &Outcome::ms);
            const double write = median("write", &Outcome::ms);
            const double save = median("save", &Outcome::ms);
            const double stall = median("open", &Outcome::stall);
            // The worst of all runs: every call must be answered in time.
            double call = 0;
            for (const Outcome& o : runs["open"])
                call = std::max(call, o.call);
            const double memory = median("open", &Outcome::peak) / double(FileSize(path));
            std::printf("%-44s %9.1f %9.1f %8.2fx %9.0f %8.0f %7.2fx", file.summary.c_str(), read, open,
                        open / read, stall, call, memory);
            if (save < 0)
                std::printf(" %8s %9s\n", "no save", "");
            else
                std::printf(" %8.1f %8.2fx\n", save, save / write);
            std::fflush(stdout);
            ::unlink(scratch.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
