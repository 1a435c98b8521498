#pragma once
// The game fonts that script subtitles choose by number.
#include <array>

namespace scriptlib::support {

inline constexpr std::array<const char*, 30> kSubtitleFonts = {
    "$body",
    "$body1",
    "$body2",
    "$body3",
    "$FixedWidthNumbers",
    "$Font2",
    "$Font2_cond_NOT_GAMERNAME",
    "$Font5",
    "$gamername",
    "$gtaCash",
    "$handwritten",
    "$RockstarTAG",
    "$SOCIAL_CLUB_COND_REG",
    "$SOCIAL_CLUB_COND_BOLD",
    "$title",
    "$title1",
    "$title2",
    "$util",
    "$catalog1",
    "$catalog2",
    "$catalog3",
    "$catalog4",
    "$catalog5",
    "$wantedPostersGeneric",
    "$ledger",
    "$Debug_REG",
    "$Debug_BOLD",
    "$chalk",
    "$Font5_limited",
    "$creditNames",
};

// The font of a number; a number outside the table gives the first font, so
// a script's typo still draws readable text.
const char* SubtitleFont(int number);

} // namespace scriptlib::support
