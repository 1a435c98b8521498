/*
 * Gathers per-frame measurements into a running summary and, once Open has succeeded, a line of
 * text for each frame. Add updates the totals before it looks at the file, so Summary works
 * without one.
 */
#include "winhost/FrameStats.h"

#include <algorithm>

namespace winhost {

namespace {

double Megabytes(std::uint64_t bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

} // namespace

FrameStats::~FrameStats() {
    if (file_ != nullptr)
        std::fclose(file_);
}

bool FrameStats::Open(const std::string& path) {
    // Append mode keeps the lines of earlier cycles; the host measures each cycle with a new
    // object, so frame numbers start again at 1 within the same file.
    file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
}

void FrameStats::Add(long long frameMicroseconds, const ProcessSample& sample) {
    const double ms = static_cast<double>(frameMicroseconds) / 1000.0;
    ++frames_;
    totalMs_ += ms;
    longestMs_ = std::max(longestMs_, ms);
    // Each peak is kept on its own, so the summary can join values from different frames.
    most_.threads = std::max(most_.threads, sample.threads);
    most_.handles = std::max(most_.handles, sample.handles);
    most_.committedBytes = std::max(most_.committedBytes, sample.committedBytes);
    most_.residentBytes = std::max(most_.residentBytes, sample.residentBytes);
    if (file_ == nullptr)
        return;
    std::fprintf(file_,
                 "frame %d ms %.3f threads %d handles %d committed_mb %.1f resident_mb %.1f\n",
                 frames_, ms, sample.threads, sample.handles, Megabytes(sample.committedBytes),
                 Megabytes(sample.residentBytes));
    std::fflush(file_);
}

std::string FrameStats::Summary() const {
    char text[256];
    // With no frames yet the mean is given as 0, which avoids a division by zero.
    std::snprintf(text, sizeof text,
                  "%d frames: mean %.2f ms, longest %.2f ms; at most %d threads, %d handles, "
                  "%.0f MB committed, %.0f MB resident",
                  frames_, frames_ > 0 ? totalMs_ / frames_ : 0.0, longestMs_, most_.threads,
                  most_.handles, Megabytes(most_.committedBytes), Megabytes(most_.residentBytes));
    return text;
}

} // namespace winhost
