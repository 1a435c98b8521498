// The one text field under its options, driven by given ticks: the length
// limit, the characters it takes, Backspace, when Return counts, and the
// character gap (strictly more than the gap, counted from the last character
// taken, not from a refused one). Then the walk over the open windows: it
// ends at the window that used the key up.
#include "ui/InputField.h"
#include "ui/InputState.h"
#include "ui/TextEntryKeys.h"
#include "ui/TextField.h"
#include "ui/WidgetList.h"

#include "editor_state/Editor.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace EditorUI;
using namespace platform;

namespace {

// Lets a failed comparison print the event as a word instead of a number. The final "?" is reached
// only by a value outside the enumerators.
const char* Name(TextEvent e) {
    switch (e) {
    case TextEvent::None:
        return "None";
    case TextEvent::Typed:
        return "Typed";
    case TextEvent::Refused:
        return "Refused";
    case TextEvent::Erased:
        return "Erased";
    case TextEvent::Enter:
        return "Enter";
    case TextEvent::Escape:
        return "Escape";
    }
    return "?";
}

// Digits only, as a field for numbers would take them.
std::string DigitsOnly(int key) {
    // The key codes of the digits equal their character codes, so the cast gives the digit itself:
    // kVk0 + 7 becomes "7". An empty string means the key is not a character for this field, which
    // gives None, not Refused.
    return key >= kVk0 && key <= kVk9 ? std::string(1, static_cast<char>(key)) : "";
}

constexpr int kVkB = kVkA + 1;
constexpr int kVkC = kVkA + 2;
constexpr int kVkD = kVkA + 3;
constexpr int kVkE = kVkA + 4;
// Names for the isUp argument, so the tables below read as presses and releases.
constexpr bool kUp = true;
constexpr bool kDown = false;

// One key event and what it must lead to. The steps of a case build on each other, because the
// text and the field carry over from one to the next.
struct Step {
    int key;
    bool isUp;
    std::uint32_t tick;
    TextEvent event;
    const char* text; // the text afterwards
};

// The opened tick matters only with a character gap, which is first counted from there. The start
// text is what the field holds before the first step.
struct Case {
    const char* name;
    TextFieldOptions options;
    std::uint32_t opened;
    const char* start;
    std::vector<Step> steps;
};

TEST(TextField, OptionsDecideWhatEachKeyDoes) {
    const TextFieldOptions plain{.maxLength = 25};
    const TextFieldOptions gap50{.maxLength = 25, .characterGapMs = 50};
    // Two cases show what leaves the gap alone. With "A" typed at 1100 and "B" refused at 1130,
    // "B" is taken at 1160: 60 ms after "A", though only 30 ms after the refusal. In the length
    // case "C" is taken at 1130, just 10 ms after Backspace, because the gap still counts from the
    // opening at 1000.
    const Case cases[] = {
        {"typing happens on release",
         plain,
         0,
         "",
         {{kVkA, kDown, 10, TextEvent::None, ""},
          {kVkA, kUp, 20, TextEvent::Typed, "A"},
          {kVkSpace, kUp, 30, TextEvent::Typed, "A_"},
          {kVkF1, kUp, 40, TextEvent::None, "A_"}}},
        {"without a gap, characters at the same tick are all taken",
         plain,
         100,
         "",
         {{kVkA, kUp, 100, TextEvent::Typed, "A"}, {kVkB, kUp, 100, TextEvent::Typed, "AB"}}},
        {"the length limit refuses, Backspace makes room again",
         {.maxLength = 3},
         0,
         "AB",
         {{kVkC, kUp, 10, TextEvent::Typed, "ABC"},
          {kVkD, kUp, 20, TextEvent::Refused, "ABC"},
          {kVkBackspace, kDown, 30, TextEvent::None, "ABC"},
          {kVkBackspace, kUp, 40, TextEvent::Erased, "AB"},
          {kVkD, kUp, 50, TextEvent::Typed, "ABD"}}},
        {"Backspace on an empty text is still Backspace",
         plain,
         0,
         "",
         {{kVkBackspace, kUp, 10, TextEvent::Erased, ""}}},
        {"the characters taken are the option's",
         {.maxLength = 25, .keyText = DigitsOnly},
         0,
         "",
         {{kVkA, kUp, 10, TextEvent::None, ""},
          {kVk0 + 7, kUp, 20, TextEvent::Typed, "7"},
          {kVkSpace, kUp, 30, TextEvent::None, "7"}}},
        {"Return counts on release only, Escape on both",
         plain,
         0,
         "A",
         {{kVkReturn, kDown, 10, TextEvent::None, "A"},
          {kVkReturn, kUp, 20, TextEvent::Enter, "A"},
          {kVkEscape, kDown, 30, TextEvent::Escape, "A"},
          {kVkEscape, kUp, 40, TextEvent::Escape, "A"}}},
        {"Return counts on press and release",
         {.maxLength = 25, .enterOn = EnterOn::PressOrRelease},
         0,
         "A",
         {{kVkReturn, kDown, 10, TextEvent::Enter, "A"},
          {kVkReturn, kUp, 20, TextEvent::Enter, "A"}}},
        {"the gap needs more than 50 ms after opening and after each character",
         gap50,
         1000,
         "",
         {{kVkA, kUp, 1050, TextEvent::Refused, ""},
          {kVkA, kUp, 1051, TextEvent::Typed, "A"},
          {kVkB, kUp, 1101, TextEvent::Refused, "A"},
          {kVkB, kUp, 1102, TextEvent::Typed, "AB"}}},
        {"a character refused for the gap does not move it",
         gap50,
         1000,
         "",
         {{kVkA, kUp, 1100, TextEvent::Typed, "A"},
          {kVkB, kUp, 1130, TextEvent::Refused, "A"},
          {kVkB, kUp, 1160, TextEvent::Typed, "AB"}}},
        {"a character refused for the length does not move the gap",
         {.maxLength = 2, .characterGapMs = 50},
         1000,
         "AB",
         {{kVkC, kUp, 1100, TextEvent::Refused, "AB"},
          {kVkBackspace, kUp, 1120, TextEvent::Erased, "A"},
          {kVkC, kUp, 1130, TextEvent::Typed, "AC"}}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh field, so no timing carries over. The text lives outside the
        // field and is handed to Key, which edits it in place.
        TextField field(c.options, c.opened);
        std::string text = c.start;
        for (const Step& s : c.steps) {
            const TextEvent event =
                field.Key(text, static_cast<std::uint32_t>(s.key), s.isUp, s.tick);
            EXPECT_STREQ(Name(event), Name(s.event))
                << c.name << ": key " << s.key << " at " << s.tick;
            EXPECT_EQ(text, s.text) << c.name << ": key " << s.key << " at " << s.tick;
        }
    }
}

// Two search fields open: a key one of them uses up ends the walk before the
// second; a key that only edits reaches both.
class TextWindowWalk : public testing::Test {
protected:
    // The list order is the order of opening, so first is asked before second. Their texts differ
    // so that a change can be traced to the right field.
    void SetUp() override {
        first = WidgetList::Get().Open(std::make_unique<InputField>());
        second = WidgetList::Get().Open(std::make_unique<InputField>());
        first->text = "AB";
        second->text = "CD";
        InputState::Get().BeginTextEntry();
    }
    // The window list, the input state and the editor are shared by the whole process, so whatever
    // a test changed in them has to be put back or it would reach the next test.
    void TearDown() override {
        WidgetList::Get().Clear();
        InputState::Get().EndTextEntry();
        Editor::Get().searchType = 0;
        Editor::Get().searchRequest = false;
    }
    // The list owns both fields. These pointers must not be followed once a field has been closed.
    InputField* first = nullptr;
    InputField* second = nullptr;
};

TEST_F(TextWindowWalk, AUsedUpKeyEndsTheWalk) {
    // True means the key was used up. Only the first field loses a letter, "AB" to "A".
    EXPECT_TRUE(HandleTextWindowKey(kVkBackspace, kUp, 10));
    EXPECT_EQ(first->text, "A");
    EXPECT_EQ(second->text, "CD") << "Backspace was used up by the first field";

    // The search type is shared by both fields, so a walk that went on would let the second field
    // act on it again.
    EXPECT_TRUE(HandleTextWindowKey(kVkRight, kUp, 20));
    EXPECT_EQ(Editor::Get().searchType, 1) << "Right was used up by the first field";

    // A letter is not used up, so the walk goes on: "A" becomes "AE" and "CD" becomes "CDE".
    EXPECT_FALSE(HandleTextWindowKey(kVkE, kUp, 30));
    EXPECT_EQ(first->text, "AE");
    EXPECT_EQ(second->text, "CDE");

    // Return sets the search request but still gives false, so it does not end the walk either.
    EXPECT_FALSE(HandleTextWindowKey(kVkReturn, kUp, 40));
    EXPECT_TRUE(Editor::Get().searchRequest);

    // Escape acts on the press already. Each field closes while the walk is under way, so the walk
    // has to cope with the list shrinking beneath it. Text entry is over as well once both are
    // gone.
    EXPECT_FALSE(HandleTextWindowKey(kVkEscape, kDown, 50));
    EXPECT_TRUE(WidgetList::Get().Empty()) << "Escape reached and closed both";
    EXPECT_FALSE(InputState::Get().TextEntry());
}

} // namespace
