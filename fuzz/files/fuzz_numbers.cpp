// The number texts against the C library in the "C" locale: ParseInt reads
// what sscanf's "%d" reads (within 32 bits), ParseHash the same bits as an
// unsigned or signed decimal, ParseFloat what strtof reads (when finite),
// and FormatFloat writes what "%.8g" writes.
#include "formats/NumberText.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The text up to the first NUL, as the C functions see it.
std::string AsCText(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    return text.substr(0, text.find('\0'));
}

bool OnlySpace(const char* rest) {
    for (; *rest != '\0'; ++rest)
        if (std::strchr(" \t\n\v\f\r", *rest) == nullptr)
            return false;
    return true;
}

void CheckInt(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    long long wide = std::strtoll(text.c_str(), &end, 10);
    bool number = end != text.c_str();
    bool inInt = number && errno == 0 && wide >= INT32_MIN && wide <= INT32_MAX;
    std::optional<std::int32_t> ours = ParseInt(text);
    if (ours.has_value() != inInt || (ours && *ours != wide))
        std::abort();
    bool inHash = number && errno == 0 && wide >= INT32_MIN && wide <= 4294967295ll;
    std::optional<std::int32_t> hash = ParseHash(text);
    if (hash.has_value() != inHash ||
        (hash && static_cast<std::uint32_t>(*hash) != static_cast<std::uint32_t>(wide)))
        std::abort();
    // The leading readers keep the same number and tell whether anything but
    // white space follows where the C library stopped.
    const bool restIsSpace = OnlySpace(end);
    auto leading = ParseLeadingInt(text);
    if (leading.has_value() != ours.has_value() ||
        (leading && (leading->value != *ours || leading->whole != restIsSpace)))
        std::abort();
    auto leadingHash = ParseLeadingHash(text);
    if (leadingHash.has_value() != hash.has_value() ||
        (leadingHash && (leadingHash->value != *hash || leadingHash->whole != restIsSpace)))
        std::abort();
}

// glibc's strtof rounds some hexadecimal numbers in the subnormal range to the
// wrong neighbour (0x.00000000000000000000000000000002000006 is three
// quarters of a step above 0x1p-127 and reads as 0x1p-127), where from_chars
// rounds to nearest. One step apart there is no fault of ours.
bool HexSubnormalOneStepApart(const std::string& text, float ours, float theirs) {
    std::size_t at = text.find_first_not_of(" \t\n\v\f\r+-");
    bool hex = at != std::string::npos && at + 1 < text.size() && text[at] == '0' &&
               (text[at + 1] == 'x' || text[at + 1] == 'X');
    bool subnormal = std::fabs(theirs) <= FLT_MIN && std::fabs(ours) <= FLT_MIN;
    return hex && subnormal &&
           (std::nextafter(theirs, 1.0f) == ours || std::nextafter(theirs, -1.0f) == ours);
}

void CheckFloat(const std::string& text) {
    char* end = nullptr;
    float theirs = std::strtof(text.c_str(), &end);
    std::optional<float> ours = ParseFloat(text);
    if (end == text.c_str() || !std::isfinite(theirs)) {
        if (ours)
            std::abort();
        return;
    }
    if (!ours)
        std::abort();
    if (std::memcmp(&*ours, &theirs, sizeof theirs) != 0 &&
        !HexSubnormalOneStepApart(text, *ours, theirs))
        std::abort();
    // Without a comma (a decimal comma reads on), the leading reader keeps
    // the same number and ends where the C library ends.
    if (text.find(',') == std::string::npos) {
        auto leading = ParseLeadingFloat(text);
        if (!leading || std::memcmp(&leading->value, &*ours, sizeof theirs) != 0 ||
            leading->whole != OnlySpace(end))
            std::abort();
    }
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.8g", static_cast<double>(theirs));
    if (FormatFloat(theirs) != printed)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = AsCText(data, size);
    CheckInt(text);
    CheckFloat(text);
    if (size == sizeof(float)) {
        float value;
        std::memcpy(&value, data, sizeof value);
        if (std::isfinite(value)) {
            char printed[64];
            std::snprintf(printed, sizeof printed, "%.8g", static_cast<double>(value));
            if (FormatFloat(value) != printed)
                std::abort();
        }
    }
    return 0;
}
