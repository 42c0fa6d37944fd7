// Reading a long training history: 10 000 lines (years of daily trainings) written to a
// temporary file and read back, the best of five reads printed as
//   history-read lines=10000 ms=N
// Usage: history_read_bench [lines]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "progress/history.h"

// Builds the input with HistoryHeader and FormatHistoryLine, times ReadHistory on it, and prints a
// figure only when the last read returned as many records as lines were written.
int main(int argc, char** argv) {
    using namespace lumetra::progress;
    const int lines = argc > 1 ? std::atoi(argv[1]) : 10000;
    const auto file = std::filesystem::temp_directory_path() / "lumetra-history-bench.hst";
    {
        // The stream lives in its own block, so its destructor flushes and closes the file before
        // the first timed read.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << HistoryHeader() << '\n';
        for (int i = 0; i < lines; ++i) {
            HistoryRecord r;
            char date[16];
            // Twelve months of 28 days make 336 lines a year, so each day exists in its month: i =
            // 9999 gives 2055-10-04.
            std::snprintf(date, sizeof date, "20%02d-%02d-%02d", 26 + i / 336, 1 + i / 28 % 12,
                          1 + i % 28);
            r.date = date;
            r.time = "08:15:30";
            r.step = 1 + i % 31;
            r.position = 1 + i % 12;
            r.kind = 1 + i % 20;
            r.subkind = i % 3;
            r.seconds = 600;
            r.levelBefore = 1 + i % 10;
            r.levelAfter = 1 + (i + 1) % 10;
            // Only odd lines set a pace; even ones keep the record's default, so both forms are
            // read.
            if (i % 2) r.paceCpm = 1200 + i % 500;
            out << FormatHistoryLine(r) << '\n';
        }
    }
    double best = 1e9;
    size_t read = 0;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        read = ReadHistory(file).size();
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    // Removed before the count check, so the failing return leaves no file behind either.
    std::filesystem::remove(file);
    if (read != static_cast<size_t>(lines)) {
        std::fprintf(stderr, "read %zu of %d lines\n", read, lines);
        return 1;
    }
    std::printf("history-read lines=%d ms=%.2f\n", lines, best);
    return 0;
}
