#pragma once
// The kinds of menu entries and the colours an entry is drawn with.
#include <cstdint>

namespace EditorUI {

// What GetKind returns; entries of the concrete menus keep their base's kind.
enum MenuItemKind : int {
    KindBase = 0,
    KindTitle = 1,
    KindListTitle = 2,
    KindDefault = 3,
    KindSwitchable = 4,
    KindSwitchableFloat = 5,
    KindSwitchableString = 6,
    KindMenu = 7,
    KindSwitchableInt = 8,
};

// A colour with 0-255 channels.
struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
    bool operator==(const Rgba&) const = default;
};

// Colours the windows and their fields share.
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kBlack{0, 0, 0, 255};
// The back of a text box.
inline constexpr Rgba kBoxBack{0, 0, 0, 245};

// A colour packed into one word: red in the low byte, alpha in the high byte.
constexpr std::uint32_t PackRgba(Rgba c) {
    return static_cast<std::uint32_t>(c.r & 0xFF) | static_cast<std::uint32_t>(c.g & 0xFF) << 8 |
           static_cast<std::uint32_t>(c.b & 0xFF) << 16 |
           static_cast<std::uint32_t>(c.a & 0xFF) << 24;
}

constexpr Rgba UnpackRgba(std::uint32_t word) {
    return {static_cast<int>(word & 0xFF), static_cast<int>(word >> 8 & 0xFF),
            static_cast<int>(word >> 16 & 0xFF), static_cast<int>(word >> 24 & 0xFF)};
}

// Box and text colour of an entry: pair 0 when normal, pair 1 when highlighted.
struct EntryColours {
    struct Pair {
        std::uint32_t box = 0;
        std::uint32_t text = 0;
    };
    Pair pairs[2];

    const Pair& For(bool highlighted) const { return pairs[highlighted ? 1 : 0]; }
};

} // namespace EditorUI
