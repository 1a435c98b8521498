// A disk that fills up: while a FullDisk lives, no file of the process may
// grow past a given size. A write past it fails part way ("file too large"),
// the way a full disk fails a save halfway through; files that stay under
// the size are written as usual. Ends when the scope does.
#pragma once

#include <csignal>
#include <cstdint>
#include <sys/resource.h>

namespace sim {

class FullDisk {
public:
    explicit FullDisk(std::uintmax_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Past the limit the system signals the process as well as failing
        // the write; the write's failure is what the editor sees.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = static_cast<rlim_t>(bytes);
        active_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // False where the limit could not be set (the test should stop there).
    bool Active() const { return active_; }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
    bool active_ = false;
};

} // namespace sim
