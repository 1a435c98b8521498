#pragma once
// What the editor drew in one frame, in order: texts (with the text state
// set before each), rectangles and sprites, plus the frontend sounds played.
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct Colour {
    int r = 255;
    int g = 255;
    int b = 255;
    int a = 255;
    bool operator==(const Colour&) const = default;
};

// The text state the text natives set; DisplayText uses it and resets it.
struct TextStyle {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    Colour colour;
    bool centred = false;
    int effect[5] = {0, 0, 0, 0, 0};
};

struct TextDraw {
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    TextStyle style;
};

struct RectDraw {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    Colour colour;
};

struct SpriteDraw {
    std::string dictionary;
    std::string texture;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    float heading = 0.0f;
    Colour colour;
};

enum class DrawKind { Text, Rect, Sprite };

struct DrawItem {
    DrawKind kind = DrawKind::Text;
    TextDraw text;
    RectDraw rect;
    SpriteDraw sprite;
};

struct SoundPlay {
    std::string name;
    std::string set;
};

struct FrameDraws {
    std::uint64_t frame = 0;
    std::vector<DrawItem> items;
    std::vector<SoundPlay> sounds;

    std::vector<TextDraw> Texts() const;
    std::vector<RectDraw> Rects() const;
    std::vector<SpriteDraw> Sprites() const;
};

// The texts of a frame as screen lines: texts whose y lies within half a
// row (0.005) of each other form one line, lines run top to bottom, texts in
// a line left to right joined by two blanks; font tags are left out.
std::vector<std::string> ScreenLines(const FrameDraws& draws);
std::string StripFontTags(const std::string& text);

} // namespace sim
