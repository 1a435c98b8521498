// The three text fields edited through the keyboard handler: typing on
// release, length limits, Backspace, Escape, the search type keys and the
// map name field's character gate.
#include "tests/ui/UiScene.h"

#include "ui/AutoCompleteField.h"
#include "ui/InputField.h"
#include "ui/InputState.h"
#include "ui/SaveMapInputfield.h"
#include "ui/WidgetList.h"

#include "editor_state/Editor.h"
#include "host/KeyState.h"
#include "host/PromptManager.h"

#include <gtest/gtest.h>

using namespace uitest;
using EditorUI::AutoCompleteField;
using EditorUI::InputField;
using EditorUI::SaveMapInputfield;
using EditorUI::WidgetList;

namespace {

// The parameter of the TextFields suite. It decides which widget Open creates, which length limit
// LengthIsLimited expects and how each instance of a test is named.
enum class Field { Search, Scenario, MapName };

const char* Name(Field f) {
    switch (f) {
    case Field::Search:
        return "search";
    case Field::Scenario:
        return "scenario";
    case Field::MapName:
        return "map name";
    }
    // Reached only by a value that is none of the enumerators; without it the function could run
    // off its end with no return value.
    return "";
}

// Opens the field as its opener does and lets the scene draw it once.
EditorUI::Widget* Open(UiScene& scene, Field f) {
    // The list takes ownership of the widget and hands back a bare pointer, so w may be read only
    // while the widget is still in the list.
    EditorUI::Widget* w = nullptr;
    switch (f) {
    case Field::Search:
        w = WidgetList::Get().Open(std::make_unique<InputField>());
        // For the search and scenario fields, starting text entry is the opener's job, not the
        // widget's. The map name field gets no such call here: it is the one that asks for the
        // focus (KindsAndFocus in test_window_draw.cpp).
        EditorUI::InputState::Get().BeginTextEntry();
        break;
    case Field::Scenario:
        w = WidgetList::Get().Open(std::make_unique<AutoCompleteField>());
        EditorUI::InputState::Get().BeginTextEntry();
        break;
    case Field::MapName:
        w = WidgetList::Get().Open(std::make_unique<SaveMapInputfield>(""));
        break;
    }
    scene.Frames(1);
    scene.Wait(60); // past the map name field's first character gate
    return w;
}

// Finds the field's class by trying the casts in turn, since each class keeps its text in a member
// of its own. A null pointer or another kind of widget gives "<closed>". The widget must still be
// alive, because the casts read the object.
std::string Text(EditorUI::Widget* w) {
    if (auto* s = dynamic_cast<InputField*>(w))
        return s->text;
    if (auto* a = dynamic_cast<AutoCompleteField*>(w))
        return a->typed;
    if (auto* m = dynamic_cast<SaveMapInputfield*>(w))
        return m->name;
    return "<closed>";
}

// Releases each key in turn, far enough apart for the map name field.
void Type(UiScene& scene, std::initializer_list<int> keys) {
    for (int vk : keys) {
        scene.host.KeyTap(vk);
        // 64 ms is four frames of 16 ms and clears the map name field's gate of 50 ms, so no key
        // in the list is dropped for coming too soon.
        scene.Wait(64);
    }
}

// Carries no state of its own. Each TEST_P below runs once per field and builds its own UiScene.
class TextFields : public testing::TestWithParam<Field> {};

TEST_P(TextFields, TypeOnReleaseWithSpaceAsUnderscore) {
    UiScene scene;
    EditorUI::Widget* w = Open(scene, GetParam());
    scene.host.KeyDown(kVkA);
    // The key is held for longer than the 50 ms gate, so the empty text below is due to the key
    // still being down and not to the time.
    scene.Wait(64);
    EXPECT_EQ(Text(w), "") << "a key-down types nothing";
    scene.host.KeyUp(kVkA);
    scene.Wait(64);
    // The A typed above is still in the field, so these four keys extend it: Space gives the
    // underscore, then B, 7 and 3 follow, which makes "A_B73".
    Type(scene, {kVkSpace, kVkB, 0x37, 0x63}); // Space, b, 7, keypad 3
    EXPECT_EQ(Text(w), "A_B73");
    Type(scene, {0x70 /* F1 */, 0xBC /* comma */});
    EXPECT_EQ(Text(w), "A_B73") << "keys without a text type nothing";
}

TEST_P(TextFields, LengthIsLimited) {
    UiScene scene;
    EditorUI::Widget* w = Open(scene, GetParam());
    const std::size_t limit = GetParam() == Field::Scenario ? 55 : 25;
    // Three taps more than fit: 28 for a limit of 25, 58 for 55. The remainder by 26 starts the
    // alphabet again after Z, so every tap stays a letter.
    for (std::size_t i = 0; i < limit + 3; ++i) {
        scene.host.KeyTap(kVkA + static_cast<int>(i % 26));
        // Just over the map name field's 50 ms gate; with a shorter wait characters would be lost
        // to the gate and the text would never reach the limit.
        scene.Wait(52);
    }
    EXPECT_EQ(Text(w).size(), limit);
    // Shows which end gives way: the surplus keys are ignored. Had the three oldest characters
    // been pushed out instead, the text would start with D.
    EXPECT_EQ(Text(w).substr(0, 3), "ABC");
}

TEST_P(TextFields, BackspaceRemovesTheLastCharacterAndIsNotRecorded) {
    UiScene scene;
    EditorUI::Widget* w = Open(scene, GetParam());
    Type(scene, {kVkA, kVkB});
    scene.host.KeyDown(kVkBackspace);
    scene.Frames(1);
    EXPECT_EQ(Text(w), "AB") << "Backspace acts on release";
    scene.host.KeyUp(kVkBackspace);
    scene.Frames(1);
    EXPECT_EQ(Text(w), "A");
    // The field uses up the release before it reaches the table, so the entry keeps what the
    // key-down wrote. The tick checked below shows that a press was recorded at all, and that isUp
    // is not just the zero of a blank entry.
    const KeyState& entry = KeyStates().Entry(kVkBackspace);
    EXPECT_EQ(entry.isUp, 0) << "the table still shows the key-down";
    EXPECT_NE(entry.tick, 0u);
    // The first tap removes the remaining A; the second finds the text already empty.
    Type(scene, {kVkBackspace, kVkBackspace});
    EXPECT_EQ(Text(w), "") << "Backspace on an empty field changes nothing";
}

TEST_P(TextFields, EscapeClosesTheField) {
    UiScene scene;
    EditorUI::Widget* w = Open(scene, GetParam());
    Type(scene, {kVkA});
    scene.host.KeyDown(kVkEscape);
    scene.Frames(2);
    // Closing destroys the widget, so from here on w serves only as an address to compare. Calling
    // Text(w) now would read a destroyed object.
    EXPECT_FALSE(WidgetList::Get().Contains(w)) << "closed on the key-down already";
    EXPECT_FALSE(EditorUI::InputState::Get().TextEntry());
    EXPECT_FALSE(EditorUI::InputState::Get().Focus());
    EXPECT_TRUE(scene.Screen().windows.empty());
    scene.host.KeyUp(kVkEscape);
    scene.Frames(1); // the release finds no field; nothing happens
}

INSTANTIATE_TEST_SUITE_P(EachField, TextFields,
                         testing::Values(Field::Search, Field::Scenario, Field::MapName),
                         [](const testing::TestParamInfo<Field>& info) {
                             std::string name = Name(info.param);
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, so "map name" has to become "mapname".
                             std::erase(name, ' ');
                             return name;
                         });

TEST(SearchField, ShowsTheTypedTextUnderTheTitleOfTheSearchType) {
    UiScene scene;
    Open(scene, Field::Search);
    Type(scene, {kVkA, kVkSpace, kVkB});
    const sim::ScreenView view = scene.Screen();
    const sim::WindowView* field = view.Window(sim::WindowKind::Search);
    ASSERT_NE(field, nullptr);
    // Texts are looked up by their screen position: the typed text at 0.484, the title above it at
    // 0.435 and the hint below at 0.517.
    ASSERT_NE(field->TextAt(0.5f, 0.484f), nullptr);
    EXPECT_EQ(field->TextAt(0.5f, 0.484f)->text, "A_B");
    EXPECT_EQ(field->TextAt(0.5f, 0.435f)->text, "Search Objects");
    EXPECT_EQ(field->TextAt(0.5f, 0.517f)->text, "use key arrows to change search type");
    EXPECT_EQ(field->boxColour, (sim::Colour{255, 255, 255, 255}));
}

TEST(SearchField, LeftAndRightChangeTheSearchTypeWrappingAround) {
    UiScene scene;
    Open(scene, Field::Search);
    struct Step {
        int key;
        int type;
        const char* title;
    };
    // The five types run from 0 to 4 and the walk starts at 0. Left wraps to 4 and goes on to 3;
    // Right returns to 4, wraps to 0 and moves on to 1, so both ends are crossed.
    const Step steps[] = {{kVkLeft, 4, "Search Pickups"},
                          {kVkLeft, 3, "Search Effects"},
                          {kVkRight, 4, "Search Pickups"},
                          {kVkRight, 0, "Search Objects"},
                          {kVkRight, 1, "Search Peds"}};
    for (const Step& s : steps) {
        scene.Tap(s.key);
        EXPECT_EQ(Editor::Get().searchType, s.type);
        EXPECT_EQ(scene.WindowText(sim::WindowKind::Search, 0.5f, 0.435f), s.title);
        EXPECT_EQ(KeyStates().Entry(s.key).isUp, 0) << "the release was used up, not recorded";
    }
}

TEST(SearchField, ReturnAsksForTheSearchAndBackspaceClearsTheTint) {
    UiScene scene;
    Editor::Get().searchType = SearchTypePickups; // no catalogue read: nothing can match
    auto* field = static_cast<InputField*>(Open(scene, Field::Search));
    // Return only raises a request; the main loop carries it out and lowers the flag within the
    // frames of this tap. The tint checked below is how a search without a match shows.
    scene.Tap(kVkReturn);
    EXPECT_EQ(KeyStates().Entry(kVkReturn).isUp, 1) << "Return is recorded";
    EXPECT_FALSE(Editor::Get().searchRequest) << "the main loop ran the search it asked for";
    EXPECT_TRUE(WidgetList::Get().Contains(field)) << "nothing found: the field stays";
    EXPECT_EQ(scene.Window(sim::WindowKind::Search).boxColour, (sim::Colour{255, 160, 160, 255}));
    // Nothing was typed, so Backspace has no character to remove here, yet it still resets the
    // colour.
    scene.Tap(kVkBackspace);
    EXPECT_EQ(scene.Window(sim::WindowKind::Search).boxColour, (sim::Colour{255, 255, 255, 255}));
}

// Tab hands the keyboard from the menus to a new search field; Escape hands
// it back.
TEST(SearchField, TabTakesTheMenuKeysAndEscapeGivesThemBack) {
    UiScene scene;
    Editor::Get().mode = ModeIdle;
    scene.manager.OpenMenu(scene.ListMenu("Kestrin", 5));
    scene.Frames(1);
    scene.Press(kVkTab);
    const EditorUI::InputState& input = EditorUI::InputState::Get();
    ASSERT_TRUE(input.TextEntry());
    InputField* field = nullptr;
    WidgetList::Get().Walk([&field](EditorUI::Widget& w) {
        field = dynamic_cast<InputField*>(&w);
        // Returning false ends the walk at the search field. Going on would be wrong: each visit
        // assigns field anew, so a later window of another class would set it back to null.
        return field == nullptr;
    });
    ASSERT_NE(field, nullptr);

    // The menu must neither act on this press nor keep it for later: after Escape a single Down
    // leads to "Entry 2", where a stored press would have led to "Entry 3".
    scene.Press(kVkDown);
    Type(scene, {kVkB});
    EXPECT_EQ(scene.HighlightedCaption(), "Entry 1") << "the menu leaves the keys to the field";
    EXPECT_EQ(field->text, "B");

    scene.Tap(kVkEscape);
    EXPECT_FALSE(WidgetList::Get().Contains(field));
    EXPECT_FALSE(input.TextEntry());
    EXPECT_FALSE(input.WindowHasKeys());
    scene.Press(kVkDown);
    EXPECT_EQ(scene.HighlightedCaption(), "Entry 2") << "the menu keys are back";
}

TEST(ScenarioField, ReturnConfirmsOnlyWithASuggestion) {
    UiScene scene;
    auto* field = static_cast<AutoCompleteField*>(Open(scene, Field::Scenario));
    Type(scene, {kVkA});
    scene.Tap(kVkReturn);
    EXPECT_TRUE(WidgetList::Get().Contains(field)) << "no suggestion: nothing happens";
    EXPECT_FALSE(EditorUI::InputState::Get().Busy());

    // Planted by hand because the typed A completes to nothing. The key-down follows without a
    // frame between, as the main loop sets the suggestion to empty when a text has no match.
    field->suggestion = "AMBIENT";
    scene.host.KeyDown(kVkReturn);
    scene.Frames(1);
    EXPECT_FALSE(WidgetList::Get().Contains(field)) << "confirmed on the key-down";
    EXPECT_TRUE(EditorUI::InputState::Get().Busy());
    EXPECT_FALSE(EditorUI::InputState::Get().TextEntry());
    scene.host.KeyUp(kVkReturn);
}

TEST(ScenarioField, ShowsPlaceholderCompletionOrRedText) {
    UiScene scene;
    auto* field = static_cast<AutoCompleteField*>(Open(scene, Field::Scenario));
    const auto textOnScreen = [&] {
        const sim::WindowView w = scene.Window(sim::WindowKind::Scenario);
        const sim::WindowText* t = w.TextAt(0.385f, 0.18f);
        // Returns a copy, since the window view that t was found in is a local of this lambda. A
        // missing text comes back empty, so the expectations fail instead of following a null
        // pointer.
        return t == nullptr ? sim::WindowText{} : *t;
    };
    scene.Frames(1);
    sim::WindowText text = textOnScreen();
    EXPECT_EQ(text.text, "Search scenario..");
    EXPECT_EQ(text.colour, (sim::Colour{0, 0, 0, 255}));

    // The main loop completes the typed text from the scenario names.
    field->typed = "WORLD_HUMAN_SA";
    scene.Frames(1);
    EXPECT_EQ(field->suggestion, "WORLD_HUMAN_SACK_IN_CART_TARP");
    text = textOnScreen();
    // The text is drawn in two runs, the part typed and the rest of the suggestion in another
    // colour; joined, they give the whole scenario name. The assertion guards the indexing below.
    ASSERT_EQ(text.runs.size(), 2u);
    EXPECT_EQ(text.runs[0].colour, "#00000");
    EXPECT_EQ(text.runs[0].text, "WORLD_HUMAN_SA");
    EXPECT_EQ(text.runs[1].colour, "#337DFF");
    EXPECT_EQ(text.runs[1].text, "CK_IN_CART_TARP");

    // Nothing completes it: the text turns red.
    field->typed = "WORLD_HUMAN_SAQ";
    scene.Frames(1);
    EXPECT_EQ(field->suggestion, "");
    text = textOnScreen();
    EXPECT_EQ(text.text, "WORLD_HUMAN_SAQ");
    EXPECT_EQ(text.colour, (sim::Colour{255, 50, 50, 255}));

    // An emptied field keeps the suggestion it had.
    field->typed = "WORLD_HUMAN_SA";
    // The text without a match had emptied the suggestion, so this frame fills it again; otherwise
    // there would be nothing to keep once the text is cleared.
    scene.Frames(1);
    field->typed.clear();
    scene.Frames(1);
    EXPECT_EQ(field->suggestion, "WORLD_HUMAN_SACK_IN_CART_TARP");
}

TEST(MapNameField, TakesAtMostOneCharacterPer50Milliseconds) {
    UiScene scene;
    // Opened directly and not through Open, whose wait of 60 ms would already have passed the gate
    // that the first tap is meant to run into.
    auto* field = WidgetList::Get().Open(std::make_unique<SaveMapInputfield>("map"));
    scene.Frames(1); // the window takes the keyboard
    scene.host.KeyTap(kVkA);
    scene.Frames(1);
    EXPECT_EQ(field->name, "map") << "nothing within 50 ms of opening";
    scene.Wait(64);
    scene.host.KeyTap(kVkA);
    scene.Frames(2); // the next release comes 32 ms later
    // Refused, as only 32 ms have passed since the A was taken. The refused key is lost, not
    // delayed: B appears only after it is tapped again below.
    scene.host.KeyTap(kVkB);
    scene.Frames(1);
    EXPECT_EQ(field->name, "mapA");
    scene.Wait(64);
    scene.host.KeyTap(kVkB);
    scene.Frames(1);
    EXPECT_EQ(field->name, "mapAB");
}

TEST(MapNameField, TypingOrBackspaceClearsTheRefusal) {
    UiScene scene;
    auto* field = static_cast<SaveMapInputfield*>(Open(scene, Field::MapName));
    for (int key : {kVkA, kVkBackspace}) {
        // Set again on each pass, because the key of the pass before has already turned the box
        // white.
        field->boxColour = {255, 70, 70, 255};
        field->message = "refused";
        Type(scene, {key});
        EXPECT_EQ(field->boxColour, (EditorUI::Rgba{255, 255, 255, 255}));
    }
    field->name = "long enough";
    field->message = "refused";
    Type(scene, {0xBC}); // comma types nothing and leaves the message
    EXPECT_EQ(field->message, "refused");
}

TEST(MapNameField, EscapeAlsoDeletesItsPromptsAndClearsBusy) {
    UiScene scene;
    Open(scene, Field::MapName);
    EXPECT_TRUE(PromptManager::Get().Exists("savemap"));
    EXPECT_TRUE(PromptManager::Get().Exists("Back"));
    // Return is never pressed or released in this test, so only Escape can bring Busy down again.
    EditorUI::InputState::Get().SetBusyUntilAcceptReleased();
    scene.Tap(kVkEscape);
    EXPECT_FALSE(PromptManager::Get().Exists("savemap"));
    EXPECT_FALSE(PromptManager::Get().Exists("Back"));
    EXPECT_TRUE(scene.host.prompts().All().empty()) << "the game prompts are deleted too";
    EXPECT_FALSE(EditorUI::InputState::Get().Busy());
    EXPECT_FALSE(EditorUI::InputState::Get().Focus());
}

} // namespace
