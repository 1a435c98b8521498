#pragma once
// Finding the world setup and groups entries in the scene's static tree, and
// the natives an entry's own operation called (string hashing left out).
#include "tests/menus/MenuScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace menutest {

inline EditorUI::Menu* FindMenu(MenuScene& scene, const std::string& title) {
    for (const auto& menu : scene.manager.Menus())
        if (menu->TitleCaption() == title)
            return menu.get();
    ADD_FAILURE() << "no menu titled " << title;
    return nullptr;
}

template <class E = EditorUI::MenuItemBase>
E* FindEntry(MenuScene& scene, const std::string& title, const std::string& caption) {
    EditorUI::Menu* menu = FindMenu(scene, title);
    if (menu == nullptr)
        return nullptr;
    for (const auto& entry : menu->entries)
        if (entry->GetCaption() == caption) {
            E* typed = dynamic_cast<E*>(entry.get());
            EXPECT_NE(typed, nullptr) << caption << " is not of the expected class";
            return typed;
        }
    ADD_FAILURE() << "\"" << title << "\" has no row " << caption;
    return nullptr;
}

// A native call as the tests compare them: the hash and the first argument
// slot's low 32 bits (0 when the call had none).
struct Call {
    std::uint64_t hash;
    std::uint32_t first = 0;
    bool operator==(const Call&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Call& c) {
    return out << std::hex << "0x" << c.hash << "(" << std::dec
               << static_cast<std::int32_t>(c.first) << ")";
}

inline constexpr std::uint64_t kHashString = 0xFD340785ADF8CFB7;

// Runs `action` between frames and returns the natives it called.
inline std::vector<Call> CallsOf(MenuScene& scene, const std::function<void()>& action) {
    const std::size_t before = scene.host.journal().Entries().size();
    action();
    std::vector<Call> calls;
    const auto& entries = scene.host.journal().Entries();
    for (std::size_t i = before; i < entries.size(); ++i) {
        if (entries[i].hash == kHashString)
            continue;
        Call call{entries[i].hash};
        if (!entries[i].args.empty())
            call.first = static_cast<std::uint32_t>(entries[i].args[0]);
        calls.push_back(call);
    }
    return calls;
}

} // namespace menutest
