// Start-up in CPU time: runs each program named on the command line (no
// arguments) again and again, interleaved so that a busy moment of the
// machine falls on all of them alike, and prints the median user + system
// time of each as the kernel counted it for the ended process (all its
// threads), with the first program as the floor the others are compared
// against. Wall time is printed beside it, but on a shared machine CPU time
// is what a start-up costs.
//
//   cpu_time RUNS FLOOR PROGRAM...
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double cpuMs;
    double wallMs;
};

double Ms(const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; }

Run RunOnce(const char* program)
{
    char* const arguments[] = {const_cast<char*>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    // Qt's notes on the offscreen platform would drown the figures.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &quiet, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::perror(program);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", program);
        std::exit(1);
    }
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    return {Ms(usage.ru_utime) + Ms(usage.ru_stime), wall.count()};
}

double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Quartile(std::vector<double> values, double q)
{
    std::ranges::sort(values);
    return values[std::size_t(q * double(values.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int programs = argc - 2;
    for (int i = 0; i < programs; ++i)  // warm the page cache, not measured
        for (int warm = 0; warm < 3; ++warm)
            RunOnce(argv[2 + i]);
    std::vector<std::vector<double>> cpu(programs), wall(programs);
    for (int round = 0; round < runs; ++round)
        for (int i = 0; i < programs; ++i) {
            const Run run = RunOnce(argv[2 + i]);
            cpu[i].push_back(run.cpuMs);
            wall[i].push_back(run.wallMs);
        }
    const double floor = Median(cpu[0]);
    for (int i = 0; i < programs; ++i) {
        const std::string name = std::string(argv[2 + i]).substr(std::string(argv[2 + i]).rfind('/') + 1);
        const double median = Median(cpu[i]);
        std::printf("%-18s CPU (user + sys) median %6.2f ms (quartiles %.2f to %.2f), wall median %6.2f ms",
                    name.c_str(), median, Quartile(cpu[i], 0.25), Quartile(cpu[i], 0.75), Median(wall[i]));
        if (i > 0)
            std::printf("   %.2f× %s", median / floor, "the floor");
        std::printf("\n");
    }
    std::printf("(%d interleaved runs of each, after 3 warm-up runs)\n", runs);
    return 0;
}
