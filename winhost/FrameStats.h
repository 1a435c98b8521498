#pragma once
// kestrin-winhost --frame-stats: what each frame took and what the process
// held after it, one line a frame in a file, for tools that measure a map
// under Wine (tools/windows/measure-task-scene.sh). A line reads
//   frame N ms T threads H handles C committed_mb M resident_mb R
// with the frame's run time in milliseconds (its pacing left out), the
// process's threads and open handles, and its private memory committed and
// resident in MB after the frame.
#include "winhost/ProcessCounts.h"

#include <cstdio>
#include <string>

namespace winhost {

class FrameStats {
public:
    FrameStats() = default;
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;
    ~FrameStats();

    // Opens `path` for appending; false when it cannot be.
    bool Open(const std::string& path);
    // Writes the next frame's line and takes it into the summary.
    void Add(long long frameMicroseconds, const ProcessSample& sample);
    // "N frames: mean X ms, longest Y ms; at most T threads, H handles,
    // C MB committed, R MB resident".
    std::string Summary() const;

private:
    std::FILE* file_ = nullptr;
    int frames_ = 0;
    double totalMs_ = 0;
    double longestMs_ = 0;
    ProcessSample most_;
};

} // namespace winhost
