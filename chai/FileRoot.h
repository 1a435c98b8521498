// Embedding interface: a host (the editor) may include this header.
// The folder an engine's script files must lie in. With one set, every file
// the engine reads for a script (the host's eval_file, a script's eval_file
// and use) must really lie inside it: links are followed to the file they
// lead to, and that file must lie inside the folder the root itself leads
// to. A file outside is not read. The check is made on the file as opened,
// and the text is read through that same opening: a link put on the way
// after the name was looked at leads nowhere.
#pragma once

#include "chai/RunClock.h"

#include <chrono>
#include <string>

namespace chai {

struct FileRoot {
    // Absolute, or relative to the working folder at the time of each read;
    // empty: files may lie anywhere.
    std::string folder;

    bool bounded() const { return !folder.empty(); }
};

// The real path of `path` (relative to the working folder, or absolute),
// links resolved, when it lies inside the bounded `root`; empty when nothing
// is there. Throws exception::file_outside_root_error naming `shown` when
// the path lies outside (whether or not something is there), or when what
// is there is reached through a link that leads outside.
std::string confined_path(const FileRoot& root, const std::string& path, const std::string& shown);

// How long a settled script file found inside its root (or read by an
// engine with no root) is taken as unchanged before it is looked at again
// by name: a tenth of a second, the
// tick the engine already waits for a file's change time to settle, so that
// a script saved from an editor is seen within that short while, while the
// many runs of one file in a frame (forty lights at 60 frames a second) look
// at it a few times a second instead of thousands (a look costs about 0.5 us
// on Linux, 3 us under Wine).
constexpr std::chrono::milliseconds kFileLookInterval{100};
// For the whole process: the interval from now on (zero: a file is looked
// at by every run), and the clock it is read from (nullptr: the steady
// clock), which must outlive its use.
void set_file_look_interval(std::chrono::nanoseconds interval);
std::chrono::nanoseconds file_look_interval();
void set_file_look_clock(const RunClock* clock);

} // namespace chai
