#include "formats/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string_view SkipSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return text.substr(i);
}

// The optional sign and the digits after it as a magnitude; nothing without
// a digit or when the magnitude passes `limit`.
struct SignedMagnitude {
    bool negative = false;
    std::uint64_t magnitude = 0;
    std::size_t length = 0; // characters read, leading white space included
};

std::optional<SignedMagnitude> ReadDecimal(std::string_view text, std::uint64_t limit) {
    const std::size_t space = text.size() - SkipSpace(text).size();
    text = SkipSpace(text);
    SignedMagnitude result;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        result.negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !IsDigit(text[i]))
        return std::nullopt;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        result.magnitude = result.magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (result.magnitude > limit)
            return std::nullopt;
    }
    result.length = space + i;
    return result;
}

constexpr std::uint64_t kInt32Magnitude = 2147483648ull; // of the smallest int32

// Whether a number text (digits, point, exponent; no sign) that is out of
// the float range is below one: too small rather than too large.
bool BelowOne(std::string_view number, bool hex) {
    const char exponentMark = hex ? 'p' : 'e';
    std::size_t i = 0;
    std::int64_t magnitude = 0; // position of the first non-zero digit
    bool seenNonZero = false;
    bool afterPoint = false;
    for (; i < number.size(); ++i) {
        char c = number[i];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if ((c | 0x20) == exponentMark)
            break;
        if (!seenNonZero && c != '0') {
            seenNonZero = true;
            if (afterPoint)
                --magnitude; // .01 counts as -2
            continue;
        }
        if (!seenNonZero && afterPoint)
            --magnitude;
        else if (seenNonZero && !afterPoint)
            ++magnitude;
    }
    std::int64_t exponent = 0;
    bool negativeExponent = false;
    if (i < number.size()) {
        ++i;
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            negativeExponent = number[i++] == '-';
        for (; i < number.size() && IsDigit(number[i]); ++i)
            exponent = std::min<std::int64_t>(exponent * 10 + (number[i] - '0'), 1000000000);
    }
    if (negativeExponent)
        exponent = -exponent;
    // A hexadecimal digit is four binary places; the exponent counts binary ones.
    return (hex ? magnitude * 4 : magnitude) + exponent < 0;
}

// The length of the hexadecimal number (after "0x") at the start of `text`:
// digits, a point, digits, and a binary exponent only when a digit follows
// its one optional sign. from_chars is given just that much, since some
// libraries read "p+-5" as an exponent where the C library stops at the "p".
std::size_t HexNumberLength(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsHexDigit(text[i]))
        ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsHexDigit(text[i]))
            ++i;
    }
    if (i < text.size() && (text[i] == 'p' || text[i] == 'P')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

// from_chars over the number at the start of `text`, which has no sign.
// Too large is no number; too small is zero, as scanf gives it.
std::optional<float> ReadUnsignedFloat(std::string_view text, std::size_t* length = nullptr) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    float value = 0.0f;
    std::from_chars_result read{begin, std::errc::invalid_argument};
    std::string_view number;
    // "0x" starts a hexadecimal number only when hexadecimal digits follow;
    // otherwise the "0" is the number.
    const bool hex =
        text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
        (IsHexDigit(text[2]) || (text[2] == '.' && text.size() > 3 && IsHexDigit(text[3])));
    if (hex) {
        const char* hexEnd = begin + 2 + HexNumberLength(text.substr(2));
        read = std::from_chars(begin + 2, hexEnd, value, std::chars_format::hex);
        number = text.substr(2, static_cast<std::size_t>(read.ptr - (begin + 2)));
    } else {
        read = std::from_chars(begin, end, value, std::chars_format::general);
        number = text.substr(0, static_cast<std::size_t>(read.ptr - begin));
        if (read.ptr == begin)
            return std::nullopt;
    }
    if (length != nullptr)
        *length = static_cast<std::size_t>(read.ptr - begin);
    if (read.ec == std::errc::result_out_of_range)
        return BelowOne(number, hex) ? std::optional<float>(0.0f) : std::nullopt;
    if (read.ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::string FormatInt(std::int32_t value) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatFloat(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                std::chars_format::general, 8);
    return std::string(buffer, result.ptr);
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::optional<SignedMagnitude> read = ReadDecimal(text, kInt32Magnitude);
    if (!read)
        return std::nullopt;
    if (read->negative)
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(read->magnitude));
    if (read->magnitude >= kInt32Magnitude)
        return std::nullopt;
    return static_cast<std::int32_t>(read->magnitude);
}

std::optional<std::int32_t> ParseHash(std::string_view text) {
    std::optional<SignedMagnitude> read = ReadDecimal(text, 4294967295ull);
    if (!read)
        return std::nullopt;
    if (read->negative) {
        if (read->magnitude > kInt32Magnitude)
            return std::nullopt;
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(read->magnitude));
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(read->magnitude));
}

namespace {

// ParseFloat, and how many characters of the text the number took.
std::optional<float> ReadFloat(std::string_view text, std::size_t* length) {
    std::size_t used = text.size() - SkipSpace(text).size();
    text = SkipSpace(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
        ++used;
    }
    // A second sign is no number ("--1", "+-1").
    if (text.empty() || text[0] == '+' || text[0] == '-')
        return std::nullopt;
    std::size_t digits = 0;
    std::optional<float> value = ReadUnsignedFloat(text, &digits);
    if (!value)
        return std::nullopt;
    *length = used + digits;
    return negative ? -*value : *value;
}

bool OnlySpaceAfter(std::string_view text, std::size_t length) {
    return length >= text.size() || SkipSpace(text.substr(length)).empty();
}

template <typename T>
std::optional<LeadingNumber<T>> Leading(std::optional<T> value, std::string_view text,
                                        std::size_t length) {
    if (!value)
        return std::nullopt;
    return LeadingNumber<T>{*value, OnlySpaceAfter(text, length)};
}

} // namespace

std::optional<float> ParseFloat(std::string_view text) {
    std::size_t length = 0;
    return ReadFloat(text, &length);
}

std::optional<LeadingNumber<std::int32_t>> ParseLeadingInt(std::string_view text) {
    std::optional<SignedMagnitude> read = ReadDecimal(text, kInt32Magnitude);
    return Leading(ParseInt(text), text, read ? read->length : 0);
}

std::optional<LeadingNumber<std::int32_t>> ParseLeadingHash(std::string_view text) {
    std::optional<SignedMagnitude> read = ReadDecimal(text, 4294967295ull);
    return Leading(ParseHash(text), text, read ? read->length : 0);
}

std::optional<LeadingNumber<float>> ParseLeadingFloat(std::string_view text) {
    std::size_t length = 0;
    std::optional<float> value = ReadFloat(text, &length);
    if (value && length < text.size() && text[length] == ',' &&
        text.substr(0, length).find_first_of(".eEpPxX") == std::string_view::npos) {
        // A decimal comma: the same text with a point in its place.
        std::string pointed(text);
        pointed[length] = '.';
        std::size_t pointedLength = 0;
        std::optional<float> decimal = ReadFloat(pointed, &pointedLength);
        if (decimal)
            return LeadingNumber<float>{*decimal, OnlySpaceAfter(pointed, pointedLength)};
    }
    return Leading(value, text, length);
}

float RoundTo4Decimals(float value) {
    if (!std::isfinite(value))
        return value;
    char buffer[400];
    auto printed = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                 std::chars_format::fixed, 4);
    float result = value;
    std::from_chars(buffer, printed.ptr, result, std::chars_format::fixed);
    return result;
}
