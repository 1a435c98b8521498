#include "host/Log.h"

#include "host/LogFileOpen.h"

#include <cstdio>
#include <mutex>

namespace {
constexpr const char* kLogPath = "Kestrin/log.txt";
// One write (open, append, close) at a time.
std::mutex gLogMutex;
} // namespace

Logger::Logger() {
    // Empty the log for this run. A missing folder leaves nothing to empty.
    if (std::FILE* f = OpenLogFile(kLogPath, true))
        std::fclose(f);
}

Logger& Logger::Get() {
    static Logger logger;
    return logger;
}

const char* Logger::LevelName(int level) const {
    return level >= 0 && level <= 2 ? names_[level] : names_[2];
}

void Logger::WriteLine(int level, const std::string& message) {
    std::string line = "[";
    line += LevelName(level);
    line += "] ";
    line += message;
    line += '\n';
    std::lock_guard lock(gLogMutex);
    std::FILE* f = OpenLogFile(kLogPath, false);
    if (f == nullptr)
        return;
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
}

void Logger::Write(Logger& logger, int level, const std::string& text) {
    logger.WriteLine(level, text);
}

void Logger::Write(Logger& logger, int level, const std::string& text, const std::string& second) {
    logger.WriteLine(level, text + second);
}

void Logger::Write(Logger& logger, int level, const std::string& text, std::int32_t value) {
    logger.WriteLine(level, text + std::to_string(value));
}

void Logger::Write(Logger& logger, int level, const std::string& text, std::uint32_t value) {
    logger.WriteLine(level, text + std::to_string(value));
}
