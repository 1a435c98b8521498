// How entries, titles and menus draw: the natives' positions, sizes,
// colours, fonts and text state, read from the simulated game's draw record.
#include "ui/Menu.h"
#include "ui/MenuManager.h"
#include "ui/MenuValueItems.h"
#include "ui/UiDraw.h"

#include "sim/Host.h"

#include <gtest/gtest.h>

#include <functional>

using namespace EditorUI;

namespace {

// What one call drew.
sim::FrameDraws Drawn(sim::Host& host, const std::function<void()>& draw) {
    host.CurrentFrame() = sim::FrameDraws{};
    draw();
    return host.CurrentFrame();
}

const sim::TextDraw* TextNear(const sim::FrameDraws& d, float x, float y) {
    for (const auto& item : d.items)
        if (item.kind == sim::DrawKind::Text && std::abs(item.text.x - x) < 1e-4f &&
            std::abs(item.text.y - y) < 1e-4f)
            return &item.text;
    return nullptr;
}

const sim::SpriteDraw* Sprite(const sim::FrameDraws& d, const std::string& texture, int nth = 0) {
    for (const auto& item : d.items)
        if (item.kind == sim::DrawKind::Sprite && item.sprite.texture == texture && nth-- == 0)
            return &item.sprite;
    return nullptr;
}

void ExpectSprite(const sim::SpriteDraw* s, const char* dictionary, float x, float y, float w,
                  float h, sim::Colour colour) {
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->dictionary, dictionary);
    EXPECT_NEAR(s->x, x, 1e-5f);
    EXPECT_NEAR(s->y, y, 1e-5f);
    EXPECT_NEAR(s->width, w, 1e-5f);
    EXPECT_NEAR(s->height, h, 1e-5f);
    EXPECT_EQ(s->heading, 0.0f);
    EXPECT_EQ(s->colour, colour);
}

constexpr float kX = 0.02f;
constexpr float kY = 0.3f;

TEST(EntryDraw, RowLookNormalAndHighlighted) {
    sim::Host host;
    MenuItemDefault row("Place objects");
    for (bool highlighted : {false, true}) {
        SCOPED_TRACE(highlighted);
        const sim::FrameDraws d = Drawn(host, [&] { row.Draw(kY, kX, highlighted); });
        ASSERT_EQ(d.items.size(), 2u) << "caption, then box";
        const sim::TextDraw* caption = TextNear(d, kX + 0.01f, kY + 0.045f * 0.22222222f);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text, "Place objects");
        EXPECT_EQ(caption->style.colour, highlighted ? (sim::Colour{180, 52, 52, 200})
                                                     : (sim::Colour{255, 255, 255, 150}));
        EXPECT_FLOAT_EQ(caption->style.scaleX, 0.0f);
        EXPECT_FLOAT_EQ(caption->style.scaleY, 0.36f);
        EXPECT_FALSE(caption->style.centred);
        EXPECT_EQ(std::vector<int>(caption->style.effect, caption->style.effect + 5),
                  (std::vector<int>{25, 255, 0, 0, 255}));
        ExpectSprite(Sprite(d, "selection_box_bg_1d"), "generic_textures", kX + 0.135f,
                     kY + 0.0225f, 0.27f, 0.045f, {36, 36, 36, highlighted ? 200 : 150});
    }
}

TEST(EntryDraw, ValueEntriesShowTheirValueBetweenArrowsOrAsText) {
    sim::Host host;
    MenuItemSwitchablefloat scale("Scale");
    scale.value = 1.5f;
    MenuItemSwitchableint count("Count");
    count.value = -7;
    MenuItemSwitchableString weather("Weather");
    struct Case {
        MenuItemBase* entry;
        const char* text;
        float valueX;
        bool arrows;
        sim::Colour normal;
        sim::Colour highlighted;
    };
    const Case cases[] = {
        {&scale, "1.50", 0.205f, true, {255, 255, 255, 136}, {180, 52, 52, 181}},
        {&count, "-7", 0.205f, true, {255, 255, 255, 136}, {255, 0, 0, 181}},
        {&weather, "None", 0.175f, false, {255, 255, 255, 136}, {255, 0, 0, 181}},
    };
    for (const Case& c : cases) {
        for (bool highlighted : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.text << (highlighted ? " highlighted" : ""));
            const sim::FrameDraws d = Drawn(host, [&] { c.entry->Draw(kY, kX, highlighted); });
            const sim::TextDraw* value = TextNear(d, kX + c.valueX, kY + 0.045f * 0.20833333f);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->text, c.text);
            EXPECT_EQ(value->style.colour, highlighted ? c.highlighted : c.normal);
            EXPECT_TRUE(value->style.centred);
            EXPECT_FLOAT_EQ(value->style.scaleY, 0.36f);
            EXPECT_EQ(std::vector<int>(value->style.effect, value->style.effect + 5),
                      (std::vector<int>(5, 0)));
            const float edge = kX + 0.27f - 0.27f * 0.15748031f;
            const float arrowY = kY + 0.045f * 0.20833333f + 0.015f;
            if (c.arrows) {
                ExpectSprite(Sprite(d, "arrowleft"), "commonmenu", edge - 0.059f, arrowY, 0.02f,
                             0.035f, {255, 255, 255, 255});
                ExpectSprite(Sprite(d, "arrowright"), "commonmenu", edge + 0.015f, arrowY, 0.02f,
                             0.035f, {255, 255, 255, 255});
            } else {
                EXPECT_EQ(Sprite(d, "arrowleft"), nullptr);
            }
        }
    }
}

TEST(EntryDraw, SwitchShowsACrossOrAnEmptyBox) {
    sim::Host host;
    MenuItemSwitchable toggle("Collision");
    for (bool value : {false, true}) {
        toggle.value = value;
        const sim::FrameDraws d = Drawn(host, [&] { toggle.Draw(kY, kX, false); });
        ExpectSprite(Sprite(d, value ? "shop_box_cross" : "shop_box_blank"), "commonmenu",
                     kX + 0.27f - 0.27f * 0.15748031f, kY + 0.045f * 0.20833333f + 0.012f, 0.02f,
                     0.035f, {255, 255, 255, 255});
    }
}

TEST(EntryDraw, TitleLookIgnoresThePositionAndListTitleAddsTheCounter) {
    sim::Host host;
    MenuItemListTitle title("Kestrin");
    title.position = 3;
    title.count = 6;
    const sim::FrameDraws d = Drawn(host, [&] { title.Draw(0.9f, 0.9f, false); });
    ExpectSprite(Sprite(d, "menu_header_1a"), "generic_textures", 0.155f, 0.058f, 0.205f, 0.075f,
                 {255, 255, 255, 255});
    const sim::TextDraw* caption = TextNear(d, 0.155f, 0.037f);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "<font face=\"$chalk\">Kestrin</font>");
    EXPECT_EQ(caption->style.colour, (sim::Colour{255, 240, 240, 255}));
    EXPECT_TRUE(caption->style.centred);
    EXPECT_FLOAT_EQ(caption->style.scaleY, 0.56f);
    const sim::TextDraw* counter = TextNear(d, 0.135f, 0.595f);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text, "3/6");
    EXPECT_EQ(counter->style.colour, (sim::Colour{112, 112, 112, 255}));
    EXPECT_FLOAT_EQ(counter->style.scaleX, 0.42f);
    EXPECT_FALSE(counter->style.centred);

    MenuItemTitle plain("Kestrin");
    const sim::FrameDraws p = Drawn(host, [&] { plain.Draw(0.0f, 0.0f, false); });
    EXPECT_EQ(p.Texts().size(), 1u) << "a plain title has no counter";
}

TEST(EntryDraw, KindsCaptionsAndCounts) {
    Menu submenu(std::make_unique<MenuItemTitle>("Sub"));
    MenuItemBase base("hidden");
    MenuItemTitle title("T");
    MenuItemListTitle list("L");
    list.position = 4;
    list.count = 9;
    MenuItemDefault row("R");
    MenuItemSwitchable toggle("S");
    MenuItemSwitchablefloat f("F");
    MenuItemSwitchableString s("Str");
    MenuItemMenu menu("M", &submenu);
    MenuItemSwitchableint i("I");
    struct Case {
        const MenuItemBase* entry;
        int kind;
        std::string caption;
        int count;
        int position;
    };
    const Case cases[] = {{&base, 0, "", 0, 0}, {&title, 1, "T", 0, 0},  {&list, 2, "L", 9, 4},
                          {&row, 3, "R", 0, 0}, {&toggle, 4, "S", 0, 0}, {&f, 5, "F", 0, 0},
                          {&s, 6, "Str", 0, 0}, {&menu, 7, "M", 0, 0},   {&i, 8, "I", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.entry->GetKind(), c.kind);
        EXPECT_EQ(c.entry->GetCaption(), c.caption);
        EXPECT_EQ(c.entry->GetItemCount(), c.count);
        EXPECT_EQ(c.entry->GetCursorPosition(), c.position);
    }
    EXPECT_FLOAT_EQ(title.width, 0.175f);
    EXPECT_FLOAT_EQ(title.height, 0.07f);
    EXPECT_EQ(UnpackRgba(title.colours.pairs[0].box), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(title.colours.pairs[1].text, 0u);
    EXPECT_EQ(row.colours.pairs[1].box, PackRgba({218, 242, 216, 200}));
    EXPECT_EQ(row.colours.pairs[0].box & 0xFF, 70u) << "red in the low byte";
    EXPECT_EQ(row.colours.pairs[0].box >> 24, 150u) << "alpha in the high byte";
}

TEST(MenuDraw, ShortLastPageEndsWithTheBottomBar) {
    sim::Host host;
    MenuManager manager;
    auto owned = std::make_unique<Menu>(std::make_unique<MenuItemListTitle>("List"));
    for (int n = 1; n <= 12; ++n)
        owned->AddItem(std::make_unique<MenuItemDefault>("Entry " + std::to_string(n)));
    Menu* menu = manager.Register(std::move(owned));
    menu->HighlightAt(11); // page 1, row 1
    const sim::FrameDraws d = Drawn(host, [&] { menu->Draw(); });
    ASSERT_NE(TextNear(d, 0.135f, 0.595f), nullptr);
    EXPECT_EQ(TextNear(d, 0.135f, 0.595f)->text, "12/12");
    const float step = 0.045f - 0.045f * 0.025f;
    const float firstY = 0.07f + 0.05f;
    const sim::TextDraw* first = TextNear(d, 0.03f, firstY + 0.045f * 0.22222222f);
    const sim::TextDraw* second = TextNear(d, 0.03f, firstY + step + 0.045f * 0.22222222f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->text, "Entry 11");
    EXPECT_EQ(second->text, "Entry 12");
    EXPECT_EQ(second->style.colour, (sim::Colour{180, 52, 52, 200})) << "row 1 is highlighted";
    const float barY = firstY + 2 * step + 0.02f;
    ExpectSprite(Sprite(d, "scroller_left_bottom"), "menu_textures", 0.085f, barY, 0.125f, 0.025f,
                 {255, 255, 255, 255});
    ExpectSprite(Sprite(d, "scroller_arrow_bottom"), "menu_textures", 0.1522f, barY, 0.01f, 0.025f,
                 {255, 255, 255, 255});
    ExpectSprite(Sprite(d, "scroller_right_bottom"), "menu_textures", 0.22f, barY, 0.125f, 0.025f,
                 {255, 255, 255, 255});
}

TEST(MenuDraw, FullPagesHaveNoBottomBar) {
    sim::Host host;
    MenuManager manager;
    auto owned = std::make_unique<Menu>(std::make_unique<MenuItemTitle>("Twenty"));
    for (int n = 1; n <= 20; ++n)
        owned->AddItem(std::make_unique<MenuItemDefault>("Entry " + std::to_string(n)));
    Menu* menu = manager.Register(std::move(owned));
    for (int page : {0, 1}) {
        menu->HighlightAt(page * kRowsPerPage);
        const sim::FrameDraws d = Drawn(host, [&] { menu->Draw(); });
        EXPECT_EQ(Sprite(d, "scroller_left_bottom"), nullptr);
        EXPECT_EQ(d.Texts().size(), 11u) << "title and ten rows";
    }
}

TEST(MenuSound, PreparesThenPlaysNavRight) {
    sim::Host host;
    const std::size_t before = host.journal().Entries().size();
    PlayMenuSound();
    const auto& entries = host.journal().Entries();
    ASSERT_EQ(entries.size(), before + 2);
    const sim::JournalEntry& prepare = entries[before];
    const sim::JournalEntry& play = entries[before + 1];
    EXPECT_EQ(prepare.hash, 0x0F2A2175734926D8u);
    ASSERT_EQ(prepare.args.size(), 2u);
    EXPECT_STREQ(reinterpret_cast<const char*>(prepare.args[0]), "NAV_RIGHT");
    EXPECT_STREQ(reinterpret_cast<const char*>(prepare.args[1]), "HUD_SHOP_SOUNDSET");
    EXPECT_EQ(play.hash, 0x67C540AA08E4A6F5u);
    ASSERT_EQ(play.args.size(), 4u);
    EXPECT_EQ(play.args[2], 1u);
    EXPECT_EQ(play.args[3], 0u);
    ASSERT_EQ(host.CurrentFrame().sounds.size(), 1u);
    EXPECT_EQ(host.CurrentFrame().sounds[0].name, "NAV_RIGHT");
}

TEST(MenuSound, HelpLineIsSmallWhiteTextUnderTheMenu) {
    sim::Host host;
    const sim::FrameDraws d = Drawn(host, [] { DrawHelpLine("Load a map"); });
    const sim::TextDraw* line = TextNear(d, 0.155f, 0.4f);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "Load a map");
    EXPECT_FLOAT_EQ(line->style.scaleX, 0.32f);
    EXPECT_EQ(line->style.colour, (sim::Colour{255, 255, 255, 255}));
    EXPECT_FALSE(line->style.centred);
}

// A font text drawn is the text FontText makes; a text longer than the
// limit is cut to it, the same drawn or made.
TEST(FontTextDraw, DrawnTextIsFontTextAndLongTextsAreCut) {
    sim::Host host;
    const std::string longText(5000, 'a');
    for (const std::string& text : {std::string("Chair"), std::string(), longText}) {
        const sim::FrameDraws d = Drawn(host, [&] { DrawFontText(text, "$body", 0.2f, 0.3f); });
        const sim::TextDraw* drawn = TextNear(d, 0.2f, 0.3f);
        ASSERT_NE(drawn, nullptr);
        const std::string made = FontText(text, "$body");
        EXPECT_EQ(drawn->text, made);
        EXPECT_LE(made.size(), 3999u);
        char buffer[16];
        EXPECT_EQ(std::string(FontTextInto(buffer, sizeof buffer, text, "$body")),
                  made.substr(0, 15));
    }
    EXPECT_EQ(FontText("Chair", "$body"), "<font face=\"$body\">Chair</font>");
    EXPECT_EQ(FontText("Chair", "$body", 8), "<font f");
    EXPECT_EQ(FontText(longText, "$body", 6000).size(), 5000u + 26u);
}

} // namespace
