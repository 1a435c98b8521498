#pragma once
// One line of typed text: the typing, Backspace and length rules that the
// search field, the scenario name field and the map name field share.
//
// A text window keeps its text itself (under its own name: `text`, `typed`,
// `name`), holds one TextField made with its options, and hands every key
// message to TextField::Key together with that text. The field edits the
// text and returns what the key did; the window then does what that key does
// besides editing (asks for the search, confirms the scenario, closes,
// resets its colours).
//
// What the field does with a key message:
//
// | key and event                  | text                                  | returns  |
// |--------------------------------|---------------------------------------|----------|
// | Backspace released             | last character removed, if any        | Erased   |
// | Backspace pressed              | nothing                               | None     |
// | Return, on `enterOn`'s events  | nothing                               | Enter    |
// | Escape, pressed or released    | nothing                               | Escape   |
// | a key with a text, released    | its text appended, if the length and  | Typed or |
// |                                | the gap allow                         | Refused  |
// | anything else                  | nothing                               | None     |
#include "host/KeyState.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace EditorUI {

// The key messages on which Return is reported.
enum class EnterOn {
    Release,
    PressOrRelease,
};

struct TextFieldOptions {
    // The most characters the text holds; a typed key beyond it is refused.
    std::size_t maxLength = 0;
    // Which characters the field takes: the text a key types, empty for a
    // key that types nothing. KeyToText gives capitals, digits and "_" for
    // Space.
    std::string (*keyText)(int key) = KeyToText;
    EnterOn enterOn = EnterOn::Release;
    // A typed character is taken only more than this many milliseconds after
    // the last one taken (or after the field opened); 0: no gap.
    std::uint32_t characterGapMs = 0;
};

// What one key message did to the field.
enum class TextEvent {
    None,    // nothing for the field: a key-down, or a key that types nothing
    Typed,   // a typing key was released and its text appended
    Refused, // a typing key was released, but the text is full or too soon
    Erased,  // Backspace was released
    Enter,   // Return
    Escape,  // Escape
};

// Backspace's release is used up by the field: the windows after it do not
// see it and the keyboard handler does not record it.
constexpr bool UsesUpKey(TextEvent event) {
    return event == TextEvent::Erased;
}

class TextField {
public:
    // `opened` is the tick the field opened at; the character gap counts
    // from it until the first character is taken.
    explicit TextField(const TextFieldOptions& options, std::uint32_t opened = 0)
        : options_(options), lastCharacterTick_(opened) {}

    // Edits `text` by one key message that arrived at `tick`.
    TextEvent Key(std::string& text, std::uint32_t key, bool isUp, std::uint32_t tick);

private:
    bool GapPassed(std::uint32_t tick) const;

    TextFieldOptions options_;
    // When the field opened or last took a character.
    std::uint32_t lastCharacterTick_;
};

} // namespace EditorUI
