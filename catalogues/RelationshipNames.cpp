/*
 * Turns relationship levels into names, forcing the level into the table's range before indexing.
 */
#include "catalogues/RelationshipNames.h"

namespace {

constexpr std::string_view kRelationshipNames[] = {
    "None", "Respect", "Like", "Ignore", "Dislike", "Aggressive", "Hate",
};

} // namespace

const std::span<const std::string_view> RelationshipNames{kRelationshipNames};

std::string_view RelationshipNameForLevel(std::int32_t level) {
    // Seven names give 6, so level 9 is lowered to 6, "Hate".
    const auto last = static_cast<std::int32_t>(std::size(kRelationshipNames)) - 1;
    if (level < 0)
        level = 0;
    if (level > last)
        level = last;
    return kRelationshipNames[level];
}
