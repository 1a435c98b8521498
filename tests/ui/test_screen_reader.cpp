// The screen reader on hand-made frames: coloured runs, the menu rows with
// their values, and texts that belong to nothing.
#include "sim/ScreenReader.h"

#include <gtest/gtest.h>

namespace {

// Fills in only what these frames need; the remaining members keep their defaults, as does the
// colour when none is given.
sim::DrawItem Text(const std::string& text, float x, float y, sim::Colour colour = {}) {
    sim::DrawItem item;
    item.kind = sim::DrawKind::Text;
    item.text.text = text;
    item.text.x = x;
    item.text.y = y;
    item.text.style.colour = colour;
    return item;
}

// Only the alpha of the colour can be chosen. The menu frame below uses it to set one row's box
// apart from the others.
sim::DrawItem Sprite(const std::string& dictionary, const std::string& texture, float x, float y,
                     int alpha = 255) {
    sim::DrawItem item;
    item.kind = sim::DrawKind::Sprite;
    item.sprite.dictionary = dictionary;
    item.sprite.texture = texture;
    item.sprite.x = x;
    item.sprite.y = y;
    item.sprite.colour.a = alpha;
    return item;
}

TEST(ScreenReader, ColouredRunsFollowNestedFontTags) {
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, std::string>> runs;
    };
    // A font tag without a colour takes over the colour around it: "AB" sits in an inner tag that
    // has only a face, yet its run is "#00000". Colours come back as the text that was written,
    // and "" stands for no colour. An empty string gives no run at all.
    const Case cases[] = {
        {"plain", {{"", "plain"}}},
        {"<font face=\"$chalk\">Kestrin</font>", {{"", "Kestrin"}}},
        {"<font color=\"#00000\"><font face=\"x\">AB</font></font><font color=\"#337DFF\">C</font>",
         {{"#00000", "AB"}, {"#337DFF", "C"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto runs = sim::ParseColouredRuns(c.text);
        // Must be an assert, since the loop below indexes both lists by the same i.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].colour, c.runs[i].first);
            EXPECT_EQ(runs[i].text, c.runs[i].second);
        }
    }
}

TEST(ScreenReader, RebuildsAMenuWithValuesAndDescribesIt) {
    sim::FrameDraws frame;
    // The items stand in drawing order, each row's label before its box and its value. "Camera
    // speed" differs from the other rows by its text colour and its box alpha of 200 against 150,
    // and it is the row expected to be highlighted.
    frame.items = {
        Text("Speed 1.0", 0.019f, 0.725f), // a read-out of the editor
        Sprite("generic_textures", "menu_header_1a", 0.155f, 0.058f),
        Text("<font face=\"$chalk\">Settings</font>", 0.155f, 0.037f),
        Text("2/3", 0.135f, 0.595f),
        Text("Show hash", 0.03f, 0.13f),
        Sprite("generic_textures", "selection_box_bg_1d", 0.155f, 0.1425f, 150),
        Sprite("commonmenu", "shop_box_cross", 0.26f, 0.14f),
        Text("Camera speed", 0.03f, 0.174f, {180, 52, 52, 200}),
        Sprite("generic_textures", "selection_box_bg_1d", 0.155f, 0.186f, 200),
        Text("1.00", 0.225f, 0.18f),
        Text("Weather", 0.03f, 0.218f),
        Sprite("generic_textures", "selection_box_bg_1d", 0.155f, 0.23f, 150),
        Text("SUNNY", 0.195f, 0.22f),
        Sprite("menu_textures", "scroller_left_bottom", 0.085f, 0.28f),
    };
    const sim::ScreenView view = sim::ReadScreen(frame);
    ASSERT_TRUE(view.menu.open);
    EXPECT_EQ(view.menu.title, "Settings");
    EXPECT_EQ(view.menu.counter, "2/3");
    ASSERT_EQ(view.menu.rows.size(), 3u);
    // The index counts from 0 while the counter "2/3" counts from 1, so both name the same row.
    EXPECT_EQ(view.menu.highlighted, 1);
    EXPECT_EQ(view.menu.rows[0].checked, std::optional<bool>(true));
    EXPECT_EQ(view.menu.rows[1].value, "1.00");
    EXPECT_EQ(view.menu.rows[2].value, "SUNNY");
    EXPECT_TRUE(view.menu.bottomBar);
    // Drawn before the menu's header and part of no row, so it ends up among the other texts.
    EXPECT_EQ(view.otherTexts, std::vector<std::string>{"Speed 1.0"});
    const std::vector<std::string> expected = {
        "[Settings] 2/3",       "  Show hash  [x]", "> Camera speed  < 1.00 >",
        "  Weather  < SUNNY >", "  ----",           "Speed 1.0"};
    // In the description ">" marks the highlighted row, "[x]" a checked one, and the dashes stand
    // for the bottom bar. Loose texts come last, even though this one was drawn first.
    EXPECT_EQ(sim::DescribeScreen(view), expected);
}

TEST(ScreenReader, AWindowEndsAtTheFirstDrawThatIsNotItsOwn) {
    sim::FrameDraws frame;
    // The last text follows the toast directly and lies close to it, so neither drawing order nor
    // nearness may be enough to make it part of the window.
    frame.items = {
        Sprite("generic_textures", "toast_notification_1a", 0.85f, 0.07f, 245),
        Text("Your numlock is off", 0.75f, 0.04f),
        Text("Press ctrl + c to copy this actor", 0.72f, 0.085f),
    };
    const sim::ScreenView view = sim::ReadScreen(frame);
    ASSERT_EQ(view.windows.size(), 1u);
    EXPECT_EQ(view.windows[0].kind, sim::WindowKind::NumLockToast);
    EXPECT_EQ(view.windows[0].alpha, 245);
    ASSERT_EQ(view.windows[0].texts.size(), 1u);
    EXPECT_EQ(view.otherTexts, std::vector<std::string>{"Press ctrl + c to copy this actor"});
    EXPECT_FALSE(view.menu.open);
}

} // namespace
