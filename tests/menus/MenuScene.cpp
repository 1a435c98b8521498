#include "tests/menus/MenuScene.h"

#include "editor_state/Editor.h"

#include <gtest/gtest.h>

namespace menutest {

MenuScene::MenuScene(const std::vector<std::string>& pickups,
                     const std::vector<std::string>& effects) {
    WriteCatalogues(host, pickups, effects);
    MainLoopSetUp(state); // the static tree, as the main loop builds it at start
}

void MenuScene::OpenEditor() {
    Tap(platform::kVkF5);
    Wait(300); // the opening's input delay
    ASSERT_EQ(TopTitle(), "Kestrin");
    ASSERT_EQ(Editor::Get().mode, ModeIdle);
}

void MenuScene::Highlight(const std::string& caption) {
    EditorUI::Menu* top = manager.GetTopMenu();
    ASSERT_NE(top, nullptr) << "no menu open to choose " << caption;
    int index = -1;
    for (int i = 0; i < top->EntryCount(); ++i)
        if (top->entries[static_cast<std::size_t>(i)]->GetCaption() == caption) {
            index = i;
            break;
        }
    ASSERT_GE(index, 0) << "\"" << top->TitleCaption() << "\" has no row " << caption;
    while (top->Cursor().page != index / 10)
        Press(uitest::kVkPageDown);
    while (top->Cursor().row != index % 10)
        Press(top->Cursor().row < index % 10 ? uitest::kVkDown : uitest::kVkUp);
    ASSERT_EQ(HighlightedCaption(), caption);
}

void MenuScene::Choose(const std::string& caption) {
    Highlight(caption);
    Press(uitest::kVkReturn);
}

void MenuScene::Type(const std::string& text) {
    for (char c : text) {
        int vk = c;
        if (c == '_' || c == ' ')
            vk = uitest::kVkSpace;
        else if (c >= 'a' && c <= 'z')
            vk = c - 'a' + 'A';
        host.KeyTap(vk);
        Frames(1);
        Wait(60);
    }
}

std::string MenuScene::TopTitle() const {
    const EditorUI::Menu* top = manager.GetTopMenu();
    return top == nullptr ? std::string("<none>") : top->TitleCaption();
}

int MenuScene::TopRows() const {
    const EditorUI::Menu* top = manager.GetTopMenu();
    return top == nullptr ? -1 : top->EntryCount();
}

void WriteCatalogues(sim::Host& host, const std::vector<std::string>& pickups,
                     const std::vector<std::string>& effects) {
    std::string list = "<List>\n";
    for (std::size_t i = 0; i < pickups.size(); ++i)
        list += "  <PickupObject PickupHash=\"" + std::to_string(1000 + i) + "\" ModelHash=\"" +
                std::to_string(2000 + i) + "\" DisplayName=\"" + pickups[i] + "\"/>\n";
    list += "</List>\n";
    host.WriteFile("Kestrin/Objects/Pickups.xml", list);
    std::string fx = "<Effects>\n";
    for (std::size_t i = 0; i < effects.size(); ++i)
        fx += "  <Effect DisplayName=\"" + effects[i] + "\" asset=\"asset_" + std::to_string(i) +
              "\" effect=\"effect_" + std::to_string(i) + "\"/>\n";
    fx += "</Effects>\n";
    host.WriteFile("Kestrin/Objects/effects.xml", fx);
}

} // namespace menutest
