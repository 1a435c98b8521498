#pragma once
// The door models that the world setup's door switch locks and unlocks, in
// the order of the calls; a name that repeats is passed again for each row.
#include <span>
#include <string_view>

extern const std::span<const std::string_view> DoorLockModels;
