#pragma once
// The weather types the world setup can impose. The row number is the weather
// index that the world settings keep and map files store; -1 means no weather
// type is imposed.
#include <optional>
#include <span>
#include <string_view>

extern const std::span<const std::string_view> WeatherTypeNames;

// The weather index that means "no weather type imposed".
inline constexpr int NoWeatherIndex = -1;

// The name of row `index`; nothing for -1 and for any index outside the table.
std::optional<std::string_view> WeatherTypeName(int index);
