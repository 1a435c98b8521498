#include "sim/ScreenReader.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace sim {

namespace {

bool Near(float a, float b) {
    return std::fabs(a - b) < 0.0015f;
}
bool At(float x, float y, float wantX, float wantY) {
    return Near(x, wantX) && Near(y, wantY);
}

// Menu layout: rows start at x 0.02 with the caption 0.01 further in.
constexpr float kRowCaptionX = 0.03f;
constexpr float kRowBoxX = 0.155f;
constexpr float kNumberValueX = 0.225f;
constexpr float kTextValueX = 0.195f;

WindowText MakeWindowText(const TextDraw& draw) {
    WindowText t;
    t.raw = draw.text;
    t.text = StripFontTags(draw.text);
    t.x = draw.x;
    t.y = draw.y;
    t.scale = draw.style.scaleY;
    t.colour = draw.style.colour;
    t.runs = ParseColouredRuns(draw.text);
    return t;
}

// The first draw of each window.
std::optional<WindowKind> WindowMarker(const DrawItem& item) {
    if (item.kind == DrawKind::Text && At(item.text.x, item.text.y, 0.5f, 0.435f))
        return WindowKind::Search; // or SaveMap: told apart once the window is read
    if (item.kind == DrawKind::Text && At(item.text.x, item.text.y, 0.5f, 0.48f))
        return WindowKind::Radial; // the wheel's label comes before the wheel
    if (item.kind != DrawKind::Sprite)
        return std::nullopt;
    const SpriteDraw& s = item.sprite;
    if (s.texture == "crafting_highlight_b" && At(s.x, s.y, 0.375f, 0.22f))
        return WindowKind::Scenario;
    if (s.texture == "toast_notification_1a")
        return WindowKind::NumLockToast;
    if (s.texture == "help_card_bg")
        return WindowKind::Card;
    if (s.texture == "help_text_1b")
        return WindowKind::UnloadCheck; // or Error or Info: told apart by the title
    if (s.texture == "scoreboard_bg_1a")
        return WindowKind::Backdrop;
    if (s.dictionary == "hud_radial_menu" && s.texture == "radial_slot_shape_4_0")
        return WindowKind::Radial;
    return std::nullopt;
}

// Whether a draw after the marker still belongs to the window.
bool BelongsTo(WindowKind kind, const DrawItem& item) {
    const float x = item.kind == DrawKind::Text   ? item.text.x
                    : item.kind == DrawKind::Rect ? item.rect.x
                                                  : item.sprite.x;
    const float y = item.kind == DrawKind::Text   ? item.text.y
                    : item.kind == DrawKind::Rect ? item.rect.y
                                                  : item.sprite.y;
    std::string_view texture;
    if (item.kind == DrawKind::Sprite)
        texture = item.sprite.texture;
    switch (kind) {
    case WindowKind::Search:
    case WindowKind::SaveMap:
        if (item.kind == DrawKind::Text)
            return Near(x, 0.5f) && (Near(y, 0.484f) || Near(y, 0.517f) || Near(y, 0.52f));
        if (item.kind == DrawKind::Rect)
            return At(x, y, 0.5f, 0.5f);
        return texture == "selection_box_bg_1d" || texture == "crafting_highlight_larrow" ||
               texture == "crafting_highlight_rarrow" ||
               (texture == "crafting_highlight_b" && Near(x, 0.5f));
    case WindowKind::Scenario:
        if (item.kind == DrawKind::Text)
            return At(x, y, 0.385f, 0.18f);
        return At(x, y, 0.385f, 0.195f);
    case WindowKind::NumLockToast:
        return item.kind == DrawKind::Text && At(x, y, 0.75f, 0.04f);
    case WindowKind::Card:
        if (item.kind == DrawKind::Text)
            return Near(x, 0.91f);
        if (item.kind == DrawKind::Rect)
            return At(x, y, 0.911f, 0.205f);
        return texture == "scroller_right_bottom" || texture == "list_item_h_line_narrow_v" ||
               texture == "folder_maps";
    case WindowKind::UnloadCheck:
    case WindowKind::Error:
    case WindowKind::Info:
        if (item.kind == DrawKind::Text)
            return At(x, y, 0.65f, 0.35f) || Near(y, 0.4f);
        return texture == "  divider_line";
    case WindowKind::Backdrop:
        if (item.kind == DrawKind::Text)
            return Near(y, 0.725f);
        return (texture == "crafting_highlight_b" && At(x, y, 0.155f, 0.75f)) ||
               texture == "title_divider";
    case WindowKind::Radial:
        if (item.kind != DrawKind::Sprite)
            return false;
        return item.sprite.dictionary == "hud_radial_menu" || texture == "wheel_select_big" ||
               texture == "rpg_sick_01" || texture == "blip_ambient_secret" ||
               texture == "hud_central_message_wrong_way" || texture == "blip_proc_track";
    }
    return false;
}

void AddToWindow(WindowView& window, const DrawItem& item) {
    switch (item.kind) {
    case DrawKind::Text:
        window.texts.push_back(MakeWindowText(item.text));
        break;
    case DrawKind::Rect:
        window.boxColour = item.rect.colour;
        break;
    case DrawKind::Sprite:
        window.sprites.push_back(item.sprite);
        if (item.sprite.texture == "crafting_highlight_larrow")
            window.kind = WindowKind::Search;
        break;
    }
}

bool HasSprite(const WindowView& window, const std::string& texture) {
    return window.Sprite(texture) != nullptr;
}

// The message panel's kind follows from its title and body.
void NameMessagePanel(WindowView& window) {
    if (window.kind != WindowKind::UnloadCheck)
        return;
    const WindowText* title = window.TextAt(0.65f, 0.35f);
    const WindowText* body = window.TextAt(0.45f, 0.4f);
    if (title != nullptr && title->text == "Unload map")
        return;
    window.kind =
        title != nullptr && title->text == "info" && body != nullptr && body->text == "Hash:"
            ? WindowKind::Info
            : WindowKind::Error;
}

WindowView StartWindow(WindowKind kind, const DrawItem& item) {
    WindowView window;
    // A field titled by a text is the map name field unless its search
    // arrows follow.
    window.kind = kind == WindowKind::Search ? WindowKind::SaveMap : kind;
    if (item.kind == DrawKind::Sprite)
        window.alpha = item.sprite.colour.a;
    AddToWindow(window, item);
    return window;
}

class MenuBuilder {
public:
    explicit MenuBuilder(ScreenView& view) : view_(view) {}

    // Returns false when the draw is none of the menu's.
    bool Take(const DrawItem& item) {
        if (item.kind == DrawKind::Sprite)
            return TakeSprite(item.sprite);
        if (item.kind == DrawKind::Text)
            return TakeText(item.text);
        return false;
    }

private:
    bool TakeSprite(const SpriteDraw& s) {
        MenuView& menu = view_.menu;
        if (s.texture == "menu_header_1a") {
            menu.open = true;
            return true;
        }
        if (s.texture == "selection_box_bg_1d" && Near(s.x, kRowBoxX) && !menu.rows.empty()) {
            MenuRowView& row = menu.rows.back();
            row.boxAlpha = s.colour.a;
            row.highlighted = s.colour.a == 200;
            if (row.highlighted)
                menu.highlighted = static_cast<int>(menu.rows.size()) - 1;
            return true;
        }
        if ((s.texture == "shop_box_cross" || s.texture == "shop_box_blank") &&
            !menu.rows.empty()) {
            menu.rows.back().checked = s.texture == "shop_box_cross";
            return true;
        }
        if (s.texture == "arrowleft" || s.texture == "arrowright")
            return true;
        if (s.texture == "scroller_left_bottom") {
            menu.bottomBar = true;
            return true;
        }
        if (s.texture == "scroller_arrow_bottom" || s.texture == "scroller_right_bottom")
            return s.x < 0.3f;
        if (s.dictionary == "satchel_textures" || s.dictionary == "social_club") {
            view_.pictures.push_back({s.dictionary, s.texture, s.heading, s.colour.a});
            return true;
        }
        return false;
    }

    bool TakeText(const TextDraw& t) {
        MenuView& menu = view_.menu;
        if (At(t.x, t.y, 0.155f, 0.037f)) {
            menu.title = StripFontTags(t.text);
            return true;
        }
        if (At(t.x, t.y, 0.135f, 0.595f)) {
            menu.counter = t.text;
            return true;
        }
        if (At(t.x, t.y, 0.155f, 0.4f)) {
            view_.helpLine = t.text;
            return true;
        }
        if (At(t.x, t.y, 0.5f, 0.5f)) {
            view_.status = t.text;
            return true;
        }
        if (Near(t.x, kRowCaptionX)) {
            MenuRowView row;
            row.caption = t.text;
            row.captionColour = t.style.colour;
            menu.rows.push_back(row);
            return true;
        }
        if ((Near(t.x, kNumberValueX) || Near(t.x, kTextValueX)) && !menu.rows.empty()) {
            menu.rows.back().value = t.text;
            menu.rows.back().valueColour = t.style.colour;
            return true;
        }
        return false;
    }

    ScreenView& view_;
};

} // namespace

std::vector<ColouredRun> ParseColouredRuns(const std::string& text) {
    std::vector<ColouredRun> runs;
    std::vector<std::string> colours; // open colour tags
    std::string current;
    auto flush = [&] {
        if (!current.empty())
            runs.push_back({colours.empty() ? std::string() : colours.back(), current});
        current.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 7, "</font>") == 0) {
            flush();
            if (!colours.empty())
                colours.pop_back();
            i += 6;
            continue;
        }
        if (text.compare(i, 5, "<font") == 0) {
            const std::size_t close = text.find('>', i);
            if (close == std::string::npos)
                break;
            flush();
            const std::string tag = text.substr(i, close - i);
            const std::size_t at = tag.find("color=\"");
            std::string colour = colours.empty() ? std::string() : colours.back();
            if (at != std::string::npos) {
                const std::size_t start = at + 7;
                colour = tag.substr(start, tag.find('"', start) - start);
            }
            colours.push_back(colour);
            i = close;
            continue;
        }
        current += text[i];
    }
    flush();
    return runs;
}

const WindowText* WindowView::TextAt(float x, float y) const {
    for (const auto& t : texts)
        if (At(t.x, t.y, x, y))
            return &t;
    return nullptr;
}

const SpriteDraw* WindowView::Sprite(const std::string& texture) const {
    for (const auto& s : sprites)
        if (s.texture == texture)
            return &s;
    return nullptr;
}

const WindowView* ScreenView::Window(WindowKind kind) const {
    for (const auto& w : windows)
        if (w.kind == kind)
            return &w;
    return nullptr;
}

std::size_t ScreenView::CountWindows(WindowKind kind) const {
    std::size_t n = 0;
    for (const auto& w : windows)
        n += w.kind == kind ? 1 : 0;
    return n;
}

ScreenView ReadScreen(const FrameDraws& draws) {
    ScreenView view;
    MenuBuilder menu(view);
    WindowView* window = nullptr;
    for (const DrawItem& item : draws.items) {
        // The wheel after its label belongs to the label's window.
        const bool wheelAfterLabel = window != nullptr && window->kind == WindowKind::Radial &&
                                     BelongsTo(WindowKind::Radial, item) &&
                                     !HasSprite(*window, "radial_slot_shape_4_0");
        if (auto kind = WindowMarker(item); kind && !wheelAfterLabel) {
            view.windows.push_back(StartWindow(*kind, item));
            window = &view.windows.back();
            continue;
        }
        if (window != nullptr && BelongsTo(window->kind, item)) {
            AddToWindow(*window, item);
            continue;
        }
        window = nullptr;
        if (!menu.Take(item) && item.kind == DrawKind::Text)
            view.otherTexts.push_back(StripFontTags(item.text.text));
    }
    for (auto& w : view.windows)
        NameMessagePanel(w);
    return view;
}

const char* WindowKindName(WindowKind kind) {
    switch (kind) {
    case WindowKind::Search:
        return "search";
    case WindowKind::SaveMap:
        return "save map";
    case WindowKind::Scenario:
        return "scenario";
    case WindowKind::NumLockToast:
        return "num lock";
    case WindowKind::Card:
        return "card";
    case WindowKind::UnloadCheck:
        return "unload";
    case WindowKind::Error:
        return "error";
    case WindowKind::Info:
        return "info";
    case WindowKind::Backdrop:
        return "backdrop";
    case WindowKind::Radial:
        return "radial";
    }
    return "window";
}

std::vector<std::string> DescribeScreen(const ScreenView& view) {
    std::vector<std::string> lines;
    if (view.menu.open) {
        std::string head = "[" + view.menu.title + "]";
        if (!view.menu.counter.empty())
            head += " " + view.menu.counter;
        lines.push_back(head);
        for (const auto& row : view.menu.rows) {
            std::string line = row.highlighted ? "> " : "  ";
            line += row.caption;
            if (row.checked)
                line += *row.checked ? "  [x]" : "  [ ]";
            if (!row.value.empty())
                line += "  < " + row.value + " >";
            lines.push_back(line);
        }
        if (view.menu.bottomBar)
            lines.push_back("  ----");
    }
    if (!view.helpLine.empty())
        lines.push_back("help: " + view.helpLine);
    if (!view.status.empty())
        lines.push_back("status: " + view.status);
    for (const auto& w : view.windows) {
        std::string line = std::string("window ") + WindowKindName(w.kind) + ":";
        for (const auto& t : w.texts)
            line += " \"" + t.text + "\"";
        if (w.boxColour) {
            char box[48];
            std::snprintf(box, sizeof box, " box(%d,%d,%d)", w.boxColour->r, w.boxColour->g,
                          w.boxColour->b);
            line += box;
        }
        lines.push_back(line);
    }
    for (const auto& text : view.otherTexts)
        lines.push_back(text);
    return lines;
}

} // namespace sim
