// The weather types by weather index.
#include "catalogues/WeatherTypes.h"

#include <cstddef>
#include <iterator>

namespace {

// The position is the stored weather index, so a type put in before the end would shift the
// weather of saved maps.
constexpr std::string_view kWeatherTypeNames[] = {
    "SUNNY",    "MISTY",          "FOG",      "CLOUDS",       "OVERCAST",  "OVERCASTDARK",
    "DRIZZLE",  "RAIN",           "THUNDER",  "THUNDERSTORM", "HURRICANE", "HIGHPRESSURE",
    "SHOWER",   "HAIL",           "SLEET",    "SNOWCLEARING", "SNOWLIGHT", "SNOW",
    "BLIZZARD", "GROUNDBLIZZARD", "WHITEOUT", "SANDSTORM",
};
static_assert(std::size(kWeatherTypeNames) == 22);

} // namespace

constinit const std::span<const std::string_view> WeatherTypeNames = kWeatherTypeNames;

std::optional<std::string_view> WeatherTypeName(int index) {
    // The sign is tested before the cast to an unsigned size; NoWeatherIndex leaves here, as does
    // 22.
    if (index < 0 || static_cast<std::size_t>(index) >= WeatherTypeNames.size())
        return std::nullopt;
    // Reached only with 0, "SUNNY", to 21, "SANDSTORM".
    return WeatherTypeNames[static_cast<std::size_t>(index)];
}
