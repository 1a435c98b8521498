// "Attach script" and "Detach script" of the object and light menus: a file
// chosen from the "Scripts" list runs once the editor is closed, and stops
// running once detached.
#include "tests/menus/PropsScene.h"

#include "editor_state/Editor.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "menus/ScriptMenus.h"
#include "ui/InputState.h"

#include <gtest/gtest.h>

#include <algorithm>

using menutest::Kind;
using menutest::PropsScene;

namespace {

std::size_t LinesWith(PropsScene& scene, const std::string& text) {
    const auto lines = scene.host.LogLines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
        return l.find(text) != std::string::npos;
    }));
}

// Accepts the selection with its prompt, then closes the editor with F5.
void AcceptAndClose(PropsScene& scene) {
    scene.host.HoldControl("INPUT_ATTACK", 100);
    scene.Frames(2);
    ASSERT_EQ(Editor::Get().mode, ModeIdle);
    // The accept keeps the menus busy until the game's accept control is let go.
    scene.host.HoldControl("INPUT_FRONTEND_ACCEPT", 20);
    scene.Frames(1);
    ASSERT_FALSE(EditorUI::InputState::Get().Busy());
    scene.Tap(platform::kVkF5);
    ASSERT_TRUE(Editor::Get().IsClosed());
}

void Reopen(PropsScene& scene) {
    scene.Wait(300);
    scene.OpenEditor();
}

void ChooseScript(PropsScene& scene, const std::string& file, const char* backTo) {
    scene.Choose("Attach script");
    ASSERT_EQ(scene.TopTitle(), "Scripts");
    ASSERT_EQ(scene.TopRows(), 2) << "every file of Kestrin/scripts";
    scene.Choose(file);
    scene.Frames(1);
    ASSERT_EQ(scene.TopTitle(), backTo) << "the list closes";
    EXPECT_EQ(scene.Shown("Attach script"), file);
}

TEST(ScriptAttach, AnObjectsScriptRunsOnceTheEditorClosesAndStopsWhenDetached) {
    PropsScene scene;
    scene.host.WriteFile("Kestrin/scripts/mark.chai", "Log(\"mark ran\");\n");
    scene.host.WriteFile("Kestrin/scripts/other.chai", "Log(\"other ran\");\n");
    const std::int32_t chair = scene.MakeAndOpen(Kind::Object);
    EXPECT_EQ(scene.Shown("Attach script"), "None");
    ChooseScript(scene, "mark.chai", "Object");
    const pObject& record = *PlacedObjects.at(0);
    EXPECT_TRUE(record.hasScript);
    EXPECT_EQ(record.scriptName, "mark.chai");
    scene.Frames(3);
    EXPECT_EQ(LinesWith(scene, "mark ran"), 0u) << "nothing runs while editing";

    AcceptAndClose(scene);
    scene.Frames(3);
    EXPECT_GE(LinesWith(scene, "mark ran"), 2u) << "it runs every frame once closed";
    EXPECT_EQ(LinesWith(scene, "other ran"), 0u);

    Reopen(scene);
    scene.Select(Kind::Object, chair);
    scene.Frames(2);
    scene.Wait(300);
    ASSERT_EQ(scene.TopTitle(), "Object");
    EXPECT_EQ(scene.Shown("Attach script"), "mark.chai");
    scene.Choose("Detach script");
    scene.Frames(1);
    EXPECT_EQ(scene.TopTitle(), "Object") << "detaching closes no menu";
    EXPECT_EQ(scene.Shown("Attach script"), "None");
    EXPECT_FALSE(record.hasScript);
    AcceptAndClose(scene);
    const std::size_t before = LinesWith(scene, "mark ran");
    scene.Frames(5);
    EXPECT_EQ(LinesWith(scene, "mark ran"), before);
}

TEST(ScriptAttach, ALightsScriptRunsOnceTheEditorClosesAndStopsWhenDetached) {
    PropsScene scene;
    scene.host.WriteFile("Kestrin/scripts/widen.chai", "Light.SetRange(42.0);\n");
    scene.host.WriteFile("Kestrin/scripts/other.chai", "Light.SetRange(3.0);\n");
    scene.MakeAndOpen(Kind::Light);
    EXPECT_EQ(scene.Shown("Attach script"), "none");
    ChooseScript(scene, "widen.chai", "Light");
    scene.Frames(1);
    EXPECT_TRUE(PlacedLights.at(0).GetHasScript()) << "the placed light takes the script";
    EXPECT_FLOAT_EQ(PlacedLights.at(0).range, 20.0f);

    AcceptAndClose(scene);
    scene.Frames(3);
    EXPECT_FLOAT_EQ(PlacedLights.at(0).range, 42.0f) << "the script ran";

    Reopen(scene);
    scene.Choose("New map");
    scene.Choose("Place / Modify lights");
    scene.Choose("Edit lights");
    scene.Choose(std::to_string(menutest::kLightId));
    ASSERT_EQ(scene.TopTitle(), "Light");
    EXPECT_EQ(scene.Shown("Attach script"), "widen.chai");
    scene.Choose("Detach script");
    scene.Frames(1);
    EXPECT_EQ(scene.Shown("Attach script"), "none");
    scene.Choose("Range");
    scene.Press(uitest::kVkLeft);
    scene.Press(uitest::kVkLeft);
    AcceptAndClose(scene);
    scene.Frames(5);
    EXPECT_FLOAT_EQ(PlacedLights.at(0).range, 40.0f) << "the script no longer runs";
}

} // namespace

namespace {

// The ped's rows, as the "Edit Ped" menu holds them, act on the selected
// placed ped.
TEST(ScriptAttach, ThePedRowsAttachToAndDetachFromTheSelectedPed) {
    PropsScene scene;
    scene.host.WriteFile("Kestrin/scripts/walk.chai", "Log(\"walk ran\");\n");
    pPed ped;
    ped.handle = scene.host.world().CreateEntity(sim::EntityKind::Ped, 77, {1.0f, 1.0f, 0.0f});
    PlacedPeds.push_back(ped);
    Editor::Get().selectedPed = ped.handle;
    EditorUI::Menu* menu = scene.PlainMenu("Ped rows");
    auto* attach = menu->Add(std::make_unique<AttachScriptToPed>("Attach script"));
    menu->Add(std::make_unique<DetachScriptToPed>("Detach script"));
    EXPECT_EQ(attach->value, "None");
    scene.manager.OpenMenu(menu);
    scene.Frames(1);
    scene.Choose("Attach script");
    ASSERT_EQ(scene.TopTitle(), "Scripts");
    ASSERT_EQ(scene.TopRows(), 1);
    scene.Choose("walk.chai");
    scene.Frames(1);
    ASSERT_EQ(scene.TopTitle(), "Ped rows");
    EXPECT_EQ(PlacedPeds.at(0).scriptName, "walk.chai");
    EXPECT_TRUE(PlacedPeds.at(0).hasScript);
    EXPECT_EQ(scene.Shown("Attach script"), "walk.chai");
    scene.Choose("Detach script");
    scene.Frames(1);
    EXPECT_FALSE(PlacedPeds.at(0).hasScript);
    EXPECT_EQ(PlacedPeds.at(0).scriptName, "");
    EXPECT_EQ(scene.Shown("Attach script"), "None");
}

// The "Scripts" lists show only the files a script can run under (the names
// the runner runs and a saved map keeps): each kind's list the same.
TEST(ScriptAttach, TheListsShowOnlyNamesThatCanRun) {
    PropsScene scene;
    for (const char* name :
         {"my..script.chai", "plain.chai", "con.chai", "trailing.", "aux .chai", "what?.chai"})
        scene.host.WriteFile(std::string("Kestrin/scripts/") + name, "Log(\"ran\");\n");
    for (auto build : {&BuildObjectScriptsMenu, &BuildPedScriptsMenu, &BuildLightScriptsMenu}) {
        EditorUI::Menu* list = build(scene.manager);
        std::vector<std::string> shown;
        for (const auto& entry : list->entries)
            shown.push_back(entry->GetCaption());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<std::string>{"my..script.chai", "plain.chai"}));
    }
}

} // namespace
