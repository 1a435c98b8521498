#include "tests/menus/PedMenuScene.h"

#include "editor_state/Editor.h"
#include "host/PromptManager.h"

#include <gtest/gtest.h>

namespace menutest {

PedMenuScene::PedMenuScene() {
    host.streaming().assumeAllKnown = true;
    host.streaming().loadDelayMs = 0;
}

Handle PedMenuScene::PlacePed(const char* model, bool human) {
    Editor& editor = Editor::Get();
    if (editor.IsClosed())
        OpenEditor();
    editor.StartPedPlacement(model);
    const Handle ped = editor.selectedPed;
    EXPECT_NE(ped, 0) << "no ped was made of " << model;
    if (sim::Entity* e = host.world().Find(ped))
        e->behaviour.human = human;
    editor.PlacePed();
    Frames(2);
    EXPECT_EQ(TopTitle(), "Edit Ped");
    return ped;
}

void PedMenuScene::Accept() {
    host.HoldControl("INPUT_ATTACK", 100);
    Frames(2);
    // Accepting leaves the editor busy until the game's accept control is
    // released.
    host.HoldControl("INPUT_FRONTEND_ACCEPT", 20);
    Frames(2);
}

pPed& PedMenuScene::Record(Handle ped) {
    for (pPed& record : PlacedPeds)
        if (record.handle == ped)
            return record;
    ADD_FAILURE() << "no placed record of " << ped;
    static pPed none;
    return none;
}

sim::Entity& PedMenuScene::Game(Handle ped) {
    sim::Entity* e = host.world().Find(ped);
    if (e == nullptr) {
        ADD_FAILURE() << "no game ped " << ped;
        static sim::Entity none;
        return none;
    }
    return *e;
}

EditorUI::MenuItemBase* PedMenuScene::Row(const std::string& caption) const {
    const EditorUI::Menu* top = manager.GetTopMenu();
    if (top == nullptr)
        return nullptr;
    for (const auto& entry : top->entries)
        if (entry->GetCaption() == caption)
            return entry.get();
    return nullptr;
}

void PedMenuScene::PressOn(const std::string& caption, int vk, int times) {
    Highlight(caption);
    for (int i = 0; i < times; ++i)
        Press(vk);
}

std::string PedMenuScene::Shown(const std::string& caption) {
    Highlight(caption);
    Frames(1);
    for (const sim::MenuRowView& row : Screen().menu.rows)
        if (row.caption == caption) {
            if (row.checked)
                return *row.checked ? "on" : "off";
            return row.value;
        }
    return "<not shown>";
}

std::size_t PedMenuScene::ShownPrompts(const std::string& id) const {
    std::size_t shown = 0;
    for (const Prompt& p : PromptList)
        if (p.id == id)
            if (const sim::Prompt* game = const_cast<sim::Host&>(host).prompts().Find(p.handle))
                shown += game->visible && game->enabled ? 1 : 0;
    return shown;
}

std::vector<std::string> PedMenuScene::Captions() const {
    std::vector<std::string> captions;
    if (const EditorUI::Menu* top = manager.GetTopMenu())
        for (const auto& entry : top->entries)
            captions.push_back(entry->GetCaption());
    return captions;
}

} // namespace menutest
