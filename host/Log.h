#pragma once
// The plain-text log Kestrin/log.txt. The first Logger::Get of a run empties
// it; every write then appends one whole line "[" level "] " message and
// closes the file again, so the file is complete after every call. Writes
// from several threads never mix their lines.
#include <cstdint>
#include <string>

enum LogLevel : int { Note = 0, Warning = 1, Error = 2 };

class Logger {
public:
    // The logger of this run; the first call empties the log file.
    static Logger& Get();

    static void Write(Logger& logger, int level, const std::string& text);
    static void Write(Logger& logger, int level, const std::string& text,
                      const std::string& second);
    static void Write(Logger& logger, int level, const std::string& text, std::int32_t value);
    static void Write(Logger& logger, int level, const std::string& text, std::uint32_t value);

    // "Note", "Warning", "Error"; a level outside 0 to 2 reads as "Error".
    const char* LevelName(int level) const;

private:
    Logger();
    void WriteLine(int level, const std::string& message);

    const char* names_[3] = {"Note", "Warning", "Error"};
};
