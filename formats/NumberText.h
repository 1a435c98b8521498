#pragma once
// Numbers as the editor's XML files hold them: signed 32-bit decimals ("%d")
// and floats printed "%.8g". Writing and reading never look at the C or C++
// locale, so a file reads back the same on every machine. The readers follow
// the scanf conversions they stand for: leading white space is skipped, the
// longest number at the start is taken and whatever follows it is ignored
// ("12abc" reads 12, "1,5" reads 1).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// "%d".
std::string FormatInt(std::int32_t value);
// "%.8g" of the value widened to double, with '.' as the decimal point.
std::string FormatFloat(float value);

// A signed decimal that fits 32 bits; nothing when the text does not start
// with one or the number is out of range.
std::optional<std::int32_t> ParseInt(std::string_view text);
// A game hash: a signed 32-bit decimal, or an unsigned one up to 4294967295
// (read back as the same 32 bits, so "2940814167" equals "-1354153129").
std::optional<std::int32_t> ParseHash(std::string_view text);
// A finite float ("%f"): decimal or hexadecimal notation. Infinities, NaNs
// and values beyond the float range give nothing; values too small for a
// float read as 0.
std::optional<float> ParseFloat(std::string_view text);

// The number at the start of a text as the readers above take it, and
// whether anything but white space follows it: map readers keep the number
// and tell the player about the rest ("4abc", "1.5" or "1e3" for an
// integer, "0x10" for an integer reads 0 and is not whole).
template <typename T> struct LeadingNumber {
    T value{};
    bool whole = true; // nothing but white space after the number
};
std::optional<LeadingNumber<std::int32_t>> ParseLeadingInt(std::string_view text);
std::optional<LeadingNumber<std::int32_t>> ParseLeadingHash(std::string_view text);
// As ParseFloat, and a decimal comma reads as a decimal point ("10,5" is
// 10.5, whole) when the number has no point of its own.
std::optional<LeadingNumber<float>> ParseLeadingFloat(std::string_view text);

// The value printed in fixed notation with four decimals and read back
// (12.3456789 becomes 12.3457). Coordinates of map files are kept so.
float RoundTo4Decimals(float value);
