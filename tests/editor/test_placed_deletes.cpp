// Every way of deleting a placed ped or pickup takes all of it out of the
// game: a ped tied at the ankles leaves no rope behind, a pickup leaves no
// entity, blip or record (and its list's handle index stays true).
#include "tests/editor/EditorScene.h"

#include "catalogues/BlipStyles.h"
#include "editor_state/Editor.h"
#include "entities/PickupObject.h"
#include "entities/pPed.h"
#include "menus/PlacedPedsMenu.h"
#include "ui/Menu.h"

#include <gtest/gtest.h>

using namespace edtest;

namespace {

constexpr sim::Vec3 kEye{5.0f, -10.0f, 10.0f};
constexpr sim::Vec3 kUnderCrosshair{5.0f, 0.0f, 0.0f};
constexpr sim::Vec3 kAside{40.0f, 5.0f, 0.0f};

// Selects what is under the crosshair with "SelectObject" and runs the
// frame in which the main loop opens its property menu.
void SelectUnderCrosshair(EditorScene& scene, EditorMode expected) {
    scene.Frames(1);
    scene.Hold("INPUT_JUMP", 80);
    ASSERT_EQ(Editor::Get().mode, expected);
    scene.Frames(2);
}

// Activates the row of the top menu, as Return on it does.
void ActivateRow(EditorScene& scene, const std::string& caption) {
    EditorUI::Menu* top = scene.manager.GetTopMenu();
    ASSERT_NE(top, nullptr);
    for (const auto& entry : top->entries)
        if (entry->GetCaption() == caption) {
            entry->Activate();
            scene.Frames(2);
            return;
        }
    FAIL() << "no row \"" << caption << "\" in " << top->TitleCaption();
}

// --- peds ----------------------------------------------------------------

enum class PedPath { DeletePedRow, DeletePrompt, RadialDelete, DeleteAllPlacedPeds, Unload, Back };

struct PedDeleteCase {
    const char* name;
    PedPath path;
    bool takesEveryPed; // the other placed ped (and its rope) goes too
};

// A placed ped of the model at the point, its ankles tied as "AnkleCuffed"
// ties them.
Handle TiedPlacedPed(EditorScene& scene, sim::Vec3 at) {
    const Handle h =
        scene.host.world().CreateEntity(sim::EntityKind::Ped, sim::Joaat(kPedModel), at);
    pPed record;
    record.handle = h;
    record.Hash = static_cast<GameHash>(sim::Joaat(kPedModel));
    PlacedPeds.push_back(record);
    PlacedPeds.Find(h)->SetAnklecuffed(true);
    return h;
}

void PrintTo(const PedDeleteCase& c, std::ostream* os) {
    *os << c.name;
}

class PedDelete : public testing::TestWithParam<PedDeleteCase> {};

TEST_P(PedDelete, TakesTheRopeBetweenItsAnklesWithIt) {
    const PedDeleteCase& c = GetParam();
    EditorScene scene;
    scene.OpenAndAim(kEye, -45.0f);
    Editor& editor = Editor::Get();
    const Handle other = TiedPlacedPed(scene, kAside);
    const std::int32_t otherRope = PlacedPeds.Find(other)->rope;

    Handle ped = 0;
    if (c.path == PedPath::Back) {
        // The ped following the crosshair, tied before it is placed.
        editor.StartPedPlacement(kPedModel);
        ped = editor.selectedPed;
        ASSERT_NE(PlacedPeds.Find(ped), nullptr);
        PlacedPeds.Find(ped)->SetAnklecuffed(true);
    } else {
        ped = TiedPlacedPed(scene, kUnderCrosshair);
    }
    const std::int32_t rope = PlacedPeds.Find(ped)->rope;
    ASSERT_EQ(scene.host.ropes().size(), 2u);
    ASSERT_EQ(scene.host.ropes().count(rope), 1u);

    switch (c.path) {
    case PedPath::DeletePedRow:
        SelectUnderCrosshair(scene, ModePed);
        ASSERT_EQ(scene.manager.GetTopMenu()->TitleCaption(), "Edit Ped");
        ActivateRow(scene, "Delete ped");
        break;
    case PedPath::DeletePrompt:
        SelectUnderCrosshair(scene, ModePed);
        scene.Hold("INPUT_FRONTEND_DELETE", 130);
        break;
    case PedPath::RadialDelete:
        DeleteWithTheWheel(scene);
        break;
    case PedPath::DeleteAllPlacedPeds:
        DeleteAllPlacedPeds("Delete all placed peds").Activate();
        break;
    case PedPath::Unload:
        editor.UnloadMap();
        break;
    case PedPath::Back:
        scene.Tap(uitest::kVkNumpad0);
        break;
    }
    scene.Frames(1);

    EXPECT_EQ(scene.Entity(ped), nullptr) << "the ped left the game";
    EXPECT_EQ(PlacedPeds.Find(ped), nullptr) << "and its record the list";
    EXPECT_EQ(scene.host.ropes().count(rope), 0u) << "its rope went with it";
    if (c.takesEveryPed) {
        EXPECT_TRUE(PlacedPeds.empty());
        EXPECT_TRUE(scene.host.ropes().empty());
    } else {
        EXPECT_NE(scene.Entity(other), nullptr) << "the other ped stays";
        ASSERT_NE(PlacedPeds.Find(other), nullptr);
        EXPECT_EQ(scene.host.ropes().count(otherRope), 1u) << "with its own rope";
        EXPECT_EQ(scene.host.ropes().size(), 1u);
    }
    EXPECT_TRUE(PlacedPeds.IndexAgrees());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PedDelete,
    testing::Values(PedDeleteCase{"DeletePedRow", PedPath::DeletePedRow, false},
                    PedDeleteCase{"DeletePrompt", PedPath::DeletePrompt, false},
                    PedDeleteCase{"RadialDelete", PedPath::RadialDelete, false},
                    PedDeleteCase{"DeleteAllPlacedPeds", PedPath::DeleteAllPlacedPeds, true},
                    PedDeleteCase{"UnloadMap", PedPath::Unload, true},
                    PedDeleteCase{"BackWhilePlacing", PedPath::Back, false}),
    [](const testing::TestParamInfo<PedDeleteCase>& info) { return info.param.name; });

// --- pickups -------------------------------------------------------------

enum class PickupPath { DeletePickupRow, DeletePrompt, RadialDelete, DeleteObject, Unload };

struct PickupDeleteCase {
    const char* name;
    PickupPath path;
    bool takesEveryPickup;
};

// A pickup of the editor's list at the point, with a blip on the map.
Handle PlacedPickupWithBlip(EditorScene& scene, sim::Vec3 at) {
    const Handle h =
        scene.host.world().CreateEntity(sim::EntityKind::Pickup, sim::Joaat("p_apple01x"), at);
    auto pickup = std::make_unique<PickupObject>();
    pickup->handle = h;
    pickup->BlipType = 1;
    pickup->SetBlip(static_cast<GameHash>(sim::Joaat(std::string(BlipStyleNames[1]))));
    Editor::Get().pickups.push_back(std::move(pickup));
    return h;
}

void PrintTo(const PickupDeleteCase& c, std::ostream* os) {
    *os << c.name;
}

class PickupDelete : public testing::TestWithParam<PickupDeleteCase> {};

TEST_P(PickupDelete, LeavesNoEntityBlipOrRecord) {
    const PickupDeleteCase& c = GetParam();
    EditorScene scene;
    scene.OpenAndAim(kEye, -45.0f);
    Editor& editor = Editor::Get();
    // Deleted first in the list, so that the record after it moves up.
    const Handle pickup = PlacedPickupWithBlip(scene, kUnderCrosshair);
    const Handle other = PlacedPickupWithBlip(scene, kAside);
    ASSERT_EQ(scene.host.blips().blips.size(), 2u);

    switch (c.path) {
    case PickupPath::DeletePickupRow:
        SelectUnderCrosshair(scene, ModePickup);
        ASSERT_EQ(scene.manager.GetTopMenu()->TitleCaption(), "Pickup");
        ActivateRow(scene, "Delete pickup");
        break;
    case PickupPath::DeletePrompt:
        SelectUnderCrosshair(scene, ModePickup);
        scene.Hold("INPUT_FRONTEND_DELETE", 130);
        break;
    case PickupPath::RadialDelete:
        DeleteWithTheWheel(scene);
        break;
    case PickupPath::DeleteObject:
        editor.DeleteObject(pickup);
        break;
    case PickupPath::Unload:
        editor.UnloadMap();
        break;
    }
    scene.Frames(1);

    EXPECT_EQ(scene.Entity(pickup), nullptr);
    EXPECT_FALSE(editor.pickups.Contains(pickup)) << "no record keeps the handle";
    EXPECT_TRUE(editor.pickups.IndexAgrees());
    if (c.takesEveryPickup) {
        EXPECT_TRUE(editor.pickups.empty());
        EXPECT_TRUE(scene.host.blips().blips.empty());
    } else {
        ASSERT_EQ(editor.pickups.size(), 1u);
        EXPECT_EQ(editor.pickups.Find(other)->get()->handle, other);
        EXPECT_NE(scene.Entity(other), nullptr);
        EXPECT_EQ(scene.host.blips().blips.size(), 1u) << "only its own blip went";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PickupDelete,
    testing::Values(PickupDeleteCase{"DeletePickupRow", PickupPath::DeletePickupRow, false},
                    PickupDeleteCase{"DeletePrompt", PickupPath::DeletePrompt, false},
                    PickupDeleteCase{"RadialDelete", PickupPath::RadialDelete, false},
                    PickupDeleteCase{"EditorDeleteObject", PickupPath::DeleteObject, false},
                    PickupDeleteCase{"UnloadMap", PickupPath::Unload, true}),
    [](const testing::TestParamInfo<PickupDeleteCase>& info) { return info.param.name; });

} // namespace
