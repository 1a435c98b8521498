// The ped task captions by task index.
#include "catalogues/PedTaskNames.h"

#include <cstddef>
#include <iterator>

namespace {

// The position is the number that map files store, so a caption inserted before the end would
// change the task of saved peds.
constexpr std::string_view kPedTaskNames[] = {
    "Default",
    "Go to closest scenario",
    "Go to closest scenario type",
    "Play scenario at current position",
    "Attack Player",
};
static_assert(std::size(kPedTaskNames) == 5);

} // namespace

constinit const std::span<const std::string_view> PedTaskNames = kPedTaskNames;

std::optional<std::string_view> PedTaskName(int index) {
    // With five rows, 4 is the last index accepted and 5 gives nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= PedTaskNames.size())
        return std::nullopt;
    return PedTaskNames[static_cast<std::size_t>(index)];
}
