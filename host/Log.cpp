#include "host/Log.h"

#include "host/LogFileOpen.h"
#include "host/SystemFiles.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace {
constexpr const char* kLogPath = "Kestrin/log.txt";
constexpr const char* kOldLogPath = "Kestrin/log.old.txt";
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

namespace {

// A byte written as \xNN: every control byte but the newline (which ends a
// line of a message of several lines, as it always has). Texts from scripts
// may hold any byte; the log holds none of them raw.
bool Escaped(unsigned char u) {
    return (u < 0x20 && u != '\n') || u == 0x7F;
}

// Appends the byte as \xNN.
void AppendHex(std::string& out, unsigned char u) {
    static const char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[u >> 4];
    out += kHex[u & 0xF];
}

// The message as it is written: escaped, and cut to the bound at the start
// of a UTF-8 character or an escape, saying how many of its bytes were left
// out.
std::string Written(const std::string& message) {
    std::string out;
    out.reserve(std::min(message.size(), kMaxLogMessageBytes));
    std::size_t i = 0;
    while (i < message.size()) {
        const unsigned char u = static_cast<unsigned char>(message[i]);
        if (Escaped(u)) {
            if (out.size() + 4 > kMaxLogMessageBytes)
                break;
            AppendHex(out, u);
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < message.size() && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80)
            ++end;
        if (out.size() + (end - i) > kMaxLogMessageBytes)
            break;
        out.append(message, i, end - i);
        i = end;
    }
    if (i < message.size())
        out += " ... (" + std::to_string(message.size() - i) + " more bytes not written)";
    return out;
}

long FileSize(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0)
        return 0;
    long size = std::ftell(f);
    return size < 0 ? 0 : size;
}

} // namespace

void Logger::Append(std::string line) {
    line += '\n';
    std::lock_guard lock(gLogMutex);
    std::FILE* f = OpenLogFile(kLogPath, false);
    if (f == nullptr)
        return;
    const long size = FileSize(f);
    if (size > 0 && size + static_cast<long>(line.size()) > kMaxLogFileBytes) {
        // The full file becomes the previous one; the line starts a new one.
        std::fclose(f);
        // The previous one is replaced (a link there too, never what it
        // leads to). When the full file cannot be kept, the log starts over
        // in place rather than grow without end.
        f = OpenLogFile(kLogPath, !RenameFile(kLogPath, kOldLogPath));
        if (f == nullptr)
            return;
    }
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
}

void Logger::WriteLine(int level, const std::string& message) {
    std::string line = "[";
    line += LevelName(level);
    line += "] ";
    line += Written(message);
    Append(std::move(line));
}

void Logger::WritePlain(Logger& logger, const std::string& line) {
    logger.Append(Written(line));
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

std::string AsLogged(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (Escaped(u))
            AppendHex(out, u);
        else
            out += c;
    }
    return out;
}
