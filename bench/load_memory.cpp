// Peak memory of a player that loads one task file, beyond what the program
// held before the load, as a multiple of the file's size.
//
//   load_memory FILE
// Run it once per file: the peak of a process only ever grows.
#include "BenchFiles.h"

#include <QApplication>
#include <cstdio>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: load_memory FILE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string path = argv[1];
    LoadingPlayer player;
    // The bare program's peak so far counts as the floor only as far as it
    // is still resident, so the figure errs on the high side.
    const std::size_t before = StatusBytes("VmRSS");
    player.Load(path);
    const std::size_t peak = StatusBytes("VmHWM");
    const double ratio = double(peak - before) / double(FileSize(path));
    std::printf("%-20s peak beyond the bare program: %6.1f MB = %.2fx the file size\n",
                path.substr(path.find_last_of('/') + 1).c_str(), double(peak - before) / 1048576.0,
                ratio);
    return 0;
}
