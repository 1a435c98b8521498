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

// The value printed in fixed notation with four decimals and read back
// (12.3456789 becomes 12.3457). Coordinates of map files are kept so.
float RoundTo4Decimals(float value);
