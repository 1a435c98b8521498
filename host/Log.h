#pragma once
// The plain-text log Kestrin/log.txt. The first Logger::Get of a run empties
// it; every write then appends one whole line "[" level "] " message and
// closes the file again, so the file is complete after every call. Writes
// from several threads never mix their lines.
//
// Control bytes other than the newline (a NUL, a carriage return, a tab,
// escape sequences...) are written as \xNN: texts from scripts never reach
// the file raw. A newline in a message starts a new line of the file.
//
// Bounds: a message longer than kMaxLogMessageBytes (as written) is cut
// there and says how many of its bytes were left out. When a line would take the file past
// kMaxLogFileBytes, the file becomes Kestrin/log.old.txt (replacing the one
// before) and the line starts a new log.txt: the newest lines are kept, in
// at most twice the bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum LogLevel : int { Note = 0, Warning = 1, Error = 2 };

// The text as the log shows it, without the log's bound on a message: each
// control byte but the newline as \xNN, every other byte as it is. For
// whatever else shows a script's text the way the log does (the script
// checker's errors).
std::string AsLogged(std::string_view text);

constexpr std::size_t kMaxLogMessageBytes = 4000;
constexpr long kMaxLogFileBytes = 8L << 20;

class Logger {
public:
    // The logger of this run; the first call empties the log file.
    static Logger& Get();

    static void Write(Logger& logger, int level, const std::string& text);
    static void Write(Logger& logger, int level, const std::string& text,
                      const std::string& second);
    static void Write(Logger& logger, int level, const std::string& text, std::int32_t value);
    static void Write(Logger& logger, int level, const std::string& text, std::uint32_t value);
    // A line of its own making, without a level (a script's Log), under the
    // same lock and bounds.
    static void WritePlain(Logger& logger, const std::string& line);

    // "Note", "Warning", "Error"; a level outside 0 to 2 reads as "Error".
    const char* LevelName(int level) const;

private:
    Logger();
    void WriteLine(int level, const std::string& message);
    void Append(std::string line);

    const char* names_[3] = {"Note", "Warning", "Error"};
};
