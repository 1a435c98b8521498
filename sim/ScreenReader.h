#pragma once
// Rebuilds from one frame's draws what a player sees of the editor's menus
// and windows: the open menu's title, counter, rows (caption, value, check
// box, highlight), the help line, the status text, the animal and settings
// pictures, and every open window with its texts and colours. Tests and the
// terminal front-end read the screen through it.
#include "sim/DrawRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace sim {

struct MenuRowView {
    std::string caption;
    Colour captionColour;
    // Number or text shown to the right; empty when the row shows none.
    std::string value;
    Colour valueColour;
    // Check box: nullopt when the row has none, else whether it is ticked.
    std::optional<bool> checked;
    bool highlighted = false;
    // Alpha of the row's box.
    int boxAlpha = 0;
};

struct MenuView {
    bool open = false;
    std::string title;
    // "position/count" of a list title; empty for a plain title.
    std::string counter;
    std::vector<MenuRowView> rows;
    // Index into rows of the highlighted row, -1 when none is.
    int highlighted = -1;
    // The bar under a page of fewer than ten rows.
    bool bottomBar = false;
};

// A run of text in one colour of a "<font color=...>" text.
struct ColouredRun {
    std::string colour; // as written, e.g. "#337DFF"; empty outside a colour tag
    std::string text;
};

struct WindowText {
    std::string text; // font tags left out
    std::string raw;  // as drawn
    float x = 0.0f;
    float y = 0.0f;
    float scale = 0.0f;
    Colour colour;
    std::vector<ColouredRun> runs;
};

// The message panel is the unload question, an info window (titled "info",
// body "Hash:") or an error window (any other title).
enum class WindowKind {
    Search,
    SaveMap,
    Scenario,
    NumLockToast,
    Card,
    UnloadCheck,
    Error,
    Info,
    Backdrop,
    Radial
};

struct WindowView {
    WindowKind kind = WindowKind::Search;
    std::vector<WindowText> texts;
    // The colour of the window's text box (its rectangle), when it has one.
    std::optional<Colour> boxColour;
    // Alpha of the window's first sprite (the card's fade).
    int alpha = 255;
    // Every sprite the window drew, in order.
    std::vector<SpriteDraw> sprites;

    // The text drawn at that position, or nullptr.
    const WindowText* TextAt(float x, float y) const;
    // The first sprite with that texture name, or nullptr.
    const SpriteDraw* Sprite(const std::string& texture) const;
};

struct PictureView {
    std::string dictionary;
    std::string texture;
    float heading = 0.0f;
    int alpha = 255;
};

struct ScreenView {
    MenuView menu;
    std::string helpLine;
    std::string status;
    std::vector<PictureView> pictures;
    std::vector<WindowView> windows;
    // Texts that belong to no menu or window (the editor's read-outs), in
    // drawing order, font tags left out.
    std::vector<std::string> otherTexts;

    // The first open window of that kind, or nullptr.
    const WindowView* Window(WindowKind kind) const;
    std::size_t CountWindows(WindowKind kind) const;
};

ScreenView ReadScreen(const FrameDraws& draws);

// The screen as plain lines for a terminal: the menu with a marker on the
// highlighted row, then the help line, status, windows and other texts.
std::vector<std::string> DescribeScreen(const ScreenView& view);

const char* WindowKindName(WindowKind kind);
std::vector<ColouredRun> ParseColouredRuns(const std::string& text);

} // namespace sim
