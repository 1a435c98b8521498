// Processes that keep every core of the machine busy three times over, as
// a game streaming its world keeps it: each allocates and touches 64 MB
// again and again, and ends by itself after kLoadLimit at most. A benchmark
// starts them and ends them when it is done (on Windows: none).
#pragma once

#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace chai_bench {

constexpr std::chrono::seconds kLoadLimit{240};

#ifndef _WIN32
class BusyMachine {
public:
    BusyMachine() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        // A smoke run starts one, to see the load come and go.
        const unsigned processes = kestrin_bench::smoke_run() ? 1 : 3 * cores;
        for (unsigned i = 0; i < processes; ++i) {
            const pid_t pid = fork();
            if (pid == 0)
                churn();
            if (pid > 0)
                m_children.push_back(pid);
        }
    }
    ~BusyMachine() {
        for (pid_t pid : m_children)
            kill(pid, SIGKILL);
        for (pid_t pid : m_children)
            waitpid(pid, nullptr, 0);
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    // Allocates 64 MB, touches every page, frees it, again, until its time
    // is up.
    [[noreturn]] static void churn() {
        const auto until = std::chrono::steady_clock::now() + kLoadLimit;
        constexpr std::size_t kBytes = std::size_t{64} << 20;
        while (std::chrono::steady_clock::now() < until) {
            char* p = static_cast<char*>(std::malloc(kBytes));
            if (p != nullptr) {
                for (std::size_t i = 0; i < kBytes; i += 4096)
                    p[i] = static_cast<char>(i);
                benchmark::DoNotOptimize(p);
                std::free(p);
            }
        }
        _exit(0);
    }
    std::vector<pid_t> m_children;
};
#else
struct BusyMachine {};
#endif

} // namespace chai_bench
