#pragma once
// Steps shared by the property menus: a row's stepper value set as it is
// added, and the placed-entity lists: opening one, the handle a row carries
// as its caption, and the camera flown to the entity chosen.
#include "host/Vector3.h"
#include "ui/Menu.h"
#include "ui/MenuManager.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace menurows {

template <class E, class V> E* AddValue(EditorUI::Menu& menu, const char* caption, V value) {
    E* entry = menu.Add(std::make_unique<E>(caption));
    entry->value = value;
    return entry;
}

// The whole text as a number; nothing for any other text.
template <class T> std::optional<T> ParseWhole(const std::string& text) {
    T value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// The handle a placed-entity list row carries as its caption.
inline std::optional<Handle> ParseHandle(const std::string& text) {
    return ParseWhole<Handle>(text);
}

// Opens from the entry's menu the list `build` makes for this opening,
// unless an accept is still held.
void OpenPlacedList(const EditorUI::MenuItemBase& entry,
                    EditorUI::Menu* (*build)(EditorUI::MenuManager&));

// A list row chosen: hides the "SelectObject" prompt and gives the handle
// (or id) the row carries; nothing while an accept is still held, or for a
// caption that is no number.
std::optional<Handle> ChosenRowHandle(const std::string& caption);

// Puts the editor camera at `from`, looking at `at`.
void AimEditorCamera(Vector3 from, Vector3 at);

} // namespace menurows
