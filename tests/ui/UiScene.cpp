#include "tests/ui/UiScene.h"

#include "mainloop/KeyboardHandler.h"
#include "platform/Hook.h"

#include <gtest/gtest.h>

namespace uitest {

namespace {

UiScene* gScene = nullptr;

void SceneScript() {
    for (;;) {
        MainLoopPass(gScene->state);
        scriptWait(0);
    }
}

int SceneEntry(HookModule module, HookDword reason, void*) {
    if (reason == 1) {
        scriptRegister(module, SceneScript);
        keyboardHandlerRegister(KeyboardHandler);
    }
    return 1;
}

} // namespace

UiScene::UiScene() {
    gScene = this;
    host.StartLibrary(SceneEntry);
    host.RunFrame(); // the script starts
}

UiScene::~UiScene() {
    gScene = nullptr;
}

EditorUI::Menu* UiScene::ListMenu(const std::string& title, int entries) {
    auto menu =
        std::make_unique<EditorUI::Menu>(std::make_unique<EditorUI::MenuItemListTitle>(title));
    for (int i = 1; i <= entries; ++i)
        menu->AddItem(std::make_unique<EditorUI::MenuItemDefault>("Entry " + std::to_string(i)));
    return manager.Register(std::move(menu));
}

EditorUI::Menu* UiScene::PlainMenu(const std::string& title) {
    return manager.Register(
        std::make_unique<EditorUI::Menu>(std::make_unique<EditorUI::MenuItemTitle>(title)));
}

void UiScene::Tap(int vk) {
    host.KeyTap(vk);
    host.RunFrames(2);
}

void UiScene::Press(int vk) {
    host.KeyDown(vk);
    host.RunFrame();
    host.KeyUp(vk);
    host.RunFrame();
    host.RunFor(250);
}

sim::WindowView UiScene::Window(sim::WindowKind kind) const {
    const sim::ScreenView view = Screen();
    if (const sim::WindowView* w = view.Window(kind))
        return *w;
    ADD_FAILURE() << "no " << sim::WindowKindName(kind) << " window on screen";
    return {};
}

std::string UiScene::WindowText(sim::WindowKind kind, float x, float y) const {
    const sim::WindowView w = Window(kind);
    const sim::WindowText* t = w.TextAt(x, y);
    return t == nullptr ? "<none>" : t->text;
}

std::string UiScene::HighlightedCaption() const {
    const sim::ScreenView view = Screen();
    if (view.menu.highlighted < 0)
        return "";
    return view.menu.rows[static_cast<std::size_t>(view.menu.highlighted)].caption;
}

} // namespace uitest
