#pragma once
// Small helpers shared by the world catalogue tests.
#include <algorithm>
#include <cstddef>
#include <set>
#include <span>
#include <string_view>

namespace world_test {

inline std::size_t DistinctCount(std::span<const std::string_view> rows) {
    return std::set<std::string_view>(rows.begin(), rows.end()).size();
}

inline bool AllCharsIn(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

inline bool HasLowerCase(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

inline bool HasUpperCase(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

inline constexpr std::string_view kUpperDigitsUnderscore = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
inline constexpr std::string_view kLowerDigitsUnderscore = "abcdefghijklmnopqrstuvwxyz0123456789_";
inline constexpr std::string_view kLettersDigitsUnderscore =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";

} // namespace world_test
