// Laying out a message window's text: the cut to the window's room and the
// line breaking, including texts that once made the breaking loop forever.
#include "editor/ErrorText.h"
#include "editor/ErrorWindow.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::string Chars(char c, std::size_t n) {
    return std::string(n, c);
}

struct WrapCase {
    const char* name;
    std::string text;
    std::string wrapped;
};

TEST(WrapErrorText, BreaksAtWhiteSpaceAfterAHundredCharacters) {
    const WrapCase cases[] = {
        {"short text unchanged", "Script failed: line 3", "Script failed: line 3"},
        {"no white space in the first 101 characters runs on", Chars('a', 101) + " b",
         Chars('a', 101) + " b"},
        {"a space at position 101 breaks there", Chars('a', 100) + " b", Chars('a', 100) + "\nb"},
        {"a tab at position 101 breaks there too", Chars('a', 100) + "\tb",
         Chars('a', 100) + "\nb"},
        {"otherwise the line's last space breaks", Chars('a', 60) + " " + Chars('b', 60),
         Chars('a', 60) + "\n" + Chars('b', 60)},
        {"the line's last space, not its first", "x " + Chars('a', 60) + " " + Chars('b', 60),
         "x " + Chars('a', 60) + "\n" + Chars('b', 60)},
        {"the text's newline starts a line and counts in it", "top\n" + Chars('a', 99) + " b",
         "top\n" + Chars('a', 99) + "\nb"},
        {"after a newline 100 characters are one too many for a break",
         "top\n" + Chars('a', 100) + " b", "top\n" + Chars('a', 100) + " b"},
        // Breaking never reaches back past the start of the current line:
        // the space that ended the first line is not found again.
        {"a long word after a break runs on", Chars('a', 100) + " " + Chars('b', 250),
         Chars('a', 100) + "\n" + Chars('b', 250)},
        {"nor a newline of the text", Chars('a', 40) + "\n" + Chars('b', 250),
         Chars('a', 40) + "\n" + Chars('b', 250)},
        {"three lines", Chars('a', 90) + " " + Chars('b', 90) + " " + Chars('c', 90),
         Chars('a', 90) + "\n" + Chars('b', 90) + "\n" + Chars('c', 90)},
        {"empty", "", ""},
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(WrapErrorText(c.text), c.wrapped) << c.name;
}

TEST(WrapErrorText, OnlyTurnsWhiteSpaceIntoBreaksForAnyText) {
    std::mt19937 random(21);
    const char alphabet[] = "abc  \n\t";
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 1200, 'x');
        for (char& c : text)
            c = alphabet[random() % (sizeof alphabet - 1)];
        if (round % 3 == 0) // long words
            for (char& c : text)
                if (c == ' ' && random() % 8 != 0)
                    c = 'w';
        const std::string wrapped = WrapErrorText(text);
        ASSERT_EQ(wrapped.size(), text.size()) << "round " << round;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (wrapped[i] != text[i]) {
                ASSERT_TRUE(wrapped[i] == '\n' && (text[i] == ' ' || text[i] == '\t'))
                    << "round " << round << " at " << i;
            }
    }
}

TEST(FitErrorText, CutsToTheWindowsRoomAtACharacterBoundary) {
    EXPECT_EQ(FitErrorText(Chars('a', 1007)), Chars('a', 1007));
    EXPECT_EQ(FitErrorText(Chars('a', 5000)), Chars('a', 1007));
    // "é" is two bytes; one starting at byte 1006 would be split by the cut.
    const std::string accented = Chars('a', 1006) + "\xC3\xA9" + "tail";
    EXPECT_EQ(FitErrorText(accented), Chars('a', 1006));
    EXPECT_EQ(FitErrorText(""), "");
}

TEST(ErrorWindowText, OwnsItsTextsAndShowsAtMostTheRoom) {
    std::string title = "Script Error";
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "word" + std::to_string(i) + " ";
    ErrorWindow window(title, text);
    const std::string given = text;
    title.assign("gone");
    text.assign(3, 'z');
    EXPECT_EQ(window.title(), "Script Error");
    EXPECT_EQ(window.text(), given);
    ASSERT_EQ(window.wrapped().size(), kErrorTextRoom);
    EXPECT_EQ(window.wrapped(), WrapErrorText(given.substr(0, kErrorTextRoom)));
    EXPECT_EQ(window.GetKind(), EditorUI::WidgetError);
    EXPECT_TRUE(window.WantsFocus());
}

} // namespace
