// The exact sprites and rectangles each window draws, in order.
#include "ui/AutoCompleteField.h"
#include "ui/InputField.h"
#include "ui/MessageWindows.h"
#include "ui/SaveMapInputfield.h"

#include "editor_state/Editor.h"
#include "sim/Host.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace EditorUI;

namespace {

// One common form for sprites and rectangles, so that a single list can check the drawing order
// across both kinds.
struct Shape {
    std::string texture; // empty for a rectangle
    float x, y, w, h;
    sim::Colour colour;
};

std::vector<Shape> ShapesDrawnBy(sim::Host& host, Widget& widget) {
    // Starts from an empty frame, so that only this widget's drawing is counted. The frame is left
    // filled afterwards, which lets a test read the texts of the same draw from CurrentFrame().
    host.CurrentFrame() = sim::FrameDraws{};
    widget.Draw();
    std::vector<Shape> shapes;
    // Items of other kinds, such as texts, are passed over; the order of the sprites and
    // rectangles among themselves is kept.
    for (const auto& item : host.CurrentFrame().items) {
        if (item.kind == sim::DrawKind::Sprite)
            shapes.push_back({item.sprite.dictionary + "/" + item.sprite.texture, item.sprite.x,
                              item.sprite.y, item.sprite.width, item.sprite.height,
                              item.sprite.colour});
        else if (item.kind == sim::DrawKind::Rect)
            shapes.push_back({"", item.rect.x, item.rect.y, item.rect.width, item.rect.height,
                              item.rect.colour});
    }
    return shapes;
}

void ExpectShapes(const std::vector<Shape>& got, const std::vector<Shape>& want) {
    // Stops before the loop could index past the shorter list. A fatal assertion leaves only this
    // helper, so the calling test still goes on with its next statement.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "shape " << i << " " << want[i].texture);
        EXPECT_EQ(got[i].texture, want[i].texture);
        // The tolerance absorbs float rounding but stays far below the smallest size compared, the
        // card's lines of width 0.0007. Texture names and colours must match exactly.
        EXPECT_NEAR(got[i].x, want[i].x, 1e-5f);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-5f);
        EXPECT_NEAR(got[i].w, want[i].w, 1e-5f);
        EXPECT_NEAR(got[i].h, want[i].h, 1e-5f);
        EXPECT_EQ(got[i].colour, want[i].colour);
    }
}

const sim::Colour kWhite{255, 255, 255, 255};
const sim::Colour kBack{0, 0, 0, 245};

TEST(WindowDraw, SearchFieldBoxArrowsBarsAndTintedTextBox) {
    sim::Host host;
    InputField field;
    // The tint may reach only the last shape, the rectangle behind the text; the arrows and bars
    // stay white. The arrows at 0.38 and 0.62 lie 0.12 to either side of the middle, half the
    // bars' width of 0.24.
    field.colour = {255, 160, 160, 255};
    ExpectShapes(ShapesDrawnBy(host, field),
                 {{"generic_textures/selection_box_bg_1d", 0.5f, 0.48f, 0.26f, 0.14f, kBack},
                  {"menu_textures/crafting_highlight_larrow", 0.38f, 0.45f, 0.005f, 0.05f, kWhite},
                  {"menu_textures/crafting_highlight_rarrow", 0.62f, 0.45f, 0.005f, 0.05f, kWhite},
                  {"menu_textures/crafting_highlight_b", 0.5f, 0.427f, 0.24f, 0.008f, kWhite},
                  {"menu_textures/crafting_highlight_b", 0.5f, 0.47f, 0.24f, 0.008f, kWhite},
                  {"", 0.5f, 0.5f, 0.24f, 0.035f, {255, 160, 160, 255}}});
}

TEST(WindowDraw, SearchFieldTitleFollowsTheCurrentSearchType) {
    sim::Host host;
    InputField field;
    Editor::Get().searchType = 3;
    host.CurrentFrame() = sim::FrameDraws{};
    field.Draw();
    const auto texts = host.CurrentFrame().Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, "<font face=\"$chalk\">Search Effects</font>");
    EXPECT_FLOAT_EQ(texts[0].style.scaleY, 0.48f);
    EXPECT_TRUE(texts[0].style.centred);
    // The editor state is one object shared by the tests in this program, so the search type is
    // put back for those that run later.
    Editor::Get().searchType = 0;
}

TEST(WindowDraw, MapNameFieldHasNoArrowsAndARefusedRedBox) {
    sim::Host host;
    // Four characters are enough for a name to draw no length message, which is why exactly two
    // texts, the title and the name, are expected below.
    SaveMapInputfield field("abcd");
    field.boxColour = {255, 70, 70, 255};
    ExpectShapes(ShapesDrawnBy(host, field),
                 {{"generic_textures/selection_box_bg_1d", 0.5f, 0.48f, 0.26f, 0.14f, kBack},
                  {"menu_textures/crafting_highlight_b", 0.5f, 0.427f, 0.24f, 0.008f, kWhite},
                  {"menu_textures/crafting_highlight_b", 0.5f, 0.47f, 0.24f, 0.008f, kWhite},
                  {"", 0.5f, 0.5f, 0.24f, 0.035f, {255, 70, 70, 255}}});
    // These texts come from the draw made inside ShapesDrawnBy, as nothing has cleared the frame
    // since.
    const auto texts = host.CurrentFrame().Texts();
    ASSERT_EQ(texts.size(), 2u) << "no message for a long enough name";
    EXPECT_EQ(texts[1].text, "<font face=\"$SOCIAL_CLUB_COND_REG\">abcd</font>");
    EXPECT_EQ(texts[1].style.colour, (sim::Colour{0, 0, 0, 255}));
}

TEST(WindowDraw, ScenarioFieldBoxes) {
    sim::Host host;
    AutoCompleteField field;
    // The highlight line comes first here and the background second, whereas the search and map
    // name fields draw their background before anything else.
    ExpectShapes(ShapesDrawnBy(host, field),
                 {{"menu_textures/crafting_highlight_b", 0.375f, 0.22f, 0.24f, 0.008f, kWhite},
                  {"generic_textures/selection_box_bg_1d", 0.385f, 0.195f, 0.265f, 0.068f, kBack},
                  {"", 0.385f, 0.195f, 0.245f, 0.028f, kWhite}});
}

TEST(WindowDraw, CardDrawsEverythingWithItsAlpha) {
    sim::Host host;
    CardNote card("Map Saved", "harbour");
    // A value that no part of the card would have by itself: a shape or text that ignored the
    // card's alpha would stand out with 255 or 245.
    card.alpha = 99;
    ExpectShapes(
        ShapesDrawnBy(host, card),
        {{"pausemenu_textures/help_card_bg", 0.91f, 0.195f, 0.15f, 0.35f, {0, 0, 0, 99}},
         {"", 0.911f, 0.205f, 0.127f, 0.275f, {58, 58, 58, 99}},
         {"menu_textures/scroller_right_bottom",
          0.911f,
          0.08f,
          0.128f,
          0.025f,
          {255, 255, 255, 99}},
         {"menu_textures/scroller_right_bottom",
          0.911f,
          0.354f,
          0.128f,
          0.025f,
          {255, 255, 255, 99}},
         {"menu_textures/list_item_h_line_narrow_v",
          0.848f,
          0.2058f,
          0.0007f,
          0.28f,
          {185, 185, 185, 99}},
         {"menu_textures/list_item_h_line_narrow_v",
          0.974f,
          0.2058f,
          0.0007f,
          0.28f,
          {185, 185, 185, 99}},
         {"inventory_items/folder_maps", 0.915f, 0.29f, 0.07f, 0.075f, {255, 255, 255, 99}}});
    for (const auto& text : host.CurrentFrame().Texts()) {
        EXPECT_EQ(text.style.colour, (sim::Colour{255, 255, 255, 99}));
        EXPECT_FLOAT_EQ(text.x, 0.91f);
        EXPECT_EQ(text.style.effect[0], 25);
    }
    // The fade can step past zero. The drawn alpha must then be held at 0, since -1 squeezed into
    // an unsigned byte would be 255 and flash the card fully opaque.
    card.alpha = -1; // the last faded frame
    for (const Shape& s : ShapesDrawnBy(host, card))
        EXPECT_EQ(s.colour.a, 0) << s.texture;
}

TEST(WindowDraw, UnloadQuestionAndToast) {
    sim::Host host;
    UnloadMapCheck check;
    ExpectShapes(
        ShapesDrawnBy(host, check),
        {{"generic_textures/help_text_1b", 0.65f, 0.5f, 0.465f, 0.35f, kBack},
         {"menu_textures/  divider_line", 0.646f, 0.39f, 0.415f, 0.002f, {255, 255, 255, 245}}});
    // Drawn on the same host as the question before it. ShapesDrawnBy clears the frame first, so
    // the single text counted below belongs to the toast alone.
    InfoWindow toast;
    ExpectShapes(ShapesDrawnBy(host, toast),
                 {{"generic_textures/toast_notification_1a", 0.85f, 0.07f, 0.25f, 0.08f, kBack}});
    const auto texts = host.CurrentFrame().Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FLOAT_EQ(texts[0].style.scaleY, 0.32f);
    EXPECT_FALSE(texts[0].style.centred);
}

TEST(WindowDraw, KindsAndFocus) {
    // Owns its widget through a unique_ptr and therefore cannot be copied, so the loop below takes
    // each case by reference.
    struct Case {
        std::unique_ptr<Widget> widget;
        int kind;
        bool focus;
    };
    // The kinds are written as plain numbers, so renumbering them makes the test fail. They do not
    // identify a class: the search field and the unload question are both 0. Only the map name
    // field wants the focus.
    Case cases[] = {{std::make_unique<InputField>(), 0, false},
                    {std::make_unique<AutoCompleteField>(), 5, false},
                    {std::make_unique<SaveMapInputfield>("x"), 2, true},
                    {std::make_unique<CardNote>("Map Saved", "x"), 3, false},
                    {std::make_unique<InfoWindow>(), 7, false},
                    {std::make_unique<UnloadMapCheck>(), 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.widget->GetKind(), c.kind);
        EXPECT_EQ(c.widget->WantsFocus(), c.focus);
    }
}

} // namespace
