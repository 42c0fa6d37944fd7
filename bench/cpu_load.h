#pragma once
// Load for the benchmarks' --load N mode: N threads that spin without pause until the object is
// destroyed, as builds, a browser or a music player keep a laptop's cores busy. Their CPU time
// is the process's, so a benchmark that reports its own CPU reads its measuring thread's clock.

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace lumetra::bench {

class CpuLoad {
  public:
    explicit CpuLoad(int threads) {
        for (int i = 0; i < threads; ++i)
            threads_.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!stop_.load(std::memory_order_relaxed)) spin = spin + 1;
            });
    }
    ~CpuLoad() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;

  private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// The N of "--load N" among the arguments (0 without it). Removes both from argv so that the
// benchmark's own positional arguments keep their places; argc is updated.
inline int TakeLoadArgument(int& argc, char** argv) {
    int load = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--load") != 0 || i + 1 >= argc) continue;
        load = std::max(0, std::atoi(argv[i + 1]));
        for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
        argc -= 2;
        break;
    }
    return load;
}

}  // namespace lumetra::bench
