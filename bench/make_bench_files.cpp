// Writes the benchmark task files into a folder: make_bench_files FOLDER
#include "BenchFiles.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bench_files FOLDER\n");
        return 2;
    }
    WriteBenchFiles(argv[1]);
    return 0;
}
