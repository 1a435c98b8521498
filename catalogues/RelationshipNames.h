#pragma once
// The names of the relationship levels 0 to 6 shown by the "Groups" menu.
#include <cstdint>
#include <span>
#include <string_view>

// "None", "Respect", "Like", "Ignore", "Dislike", "Aggressive", "Hate".
extern const std::span<const std::string_view> RelationshipNames;

// The name of a level. A map file may carry any integer as a level; levels
// below 0 read as "None" and levels above 6 as "Hate".
std::string_view RelationshipNameForLevel(std::int32_t level);
