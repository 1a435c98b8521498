// Placing as a player does it: a start action (what a catalogue entry
// calls), the preview following the crosshair, the rotate prompts, "Place"
// and "Quick_Place", and Back.
#include "tests/editor/EditorScene.h"

#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "files/SaveMap.h"
#include "host/PromptManager.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <set>
#include <string>
#include <vector>

using namespace edtest;

namespace {

constexpr float kNear = 1e-3f;

void ExpectAt(const sim::Vec3& got, sim::Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kNear) << what;
    EXPECT_NEAR(got.y, want.y, kNear) << what;
    EXPECT_NEAR(got.z, want.z, kNear) << what;
}

// From (5, -10, 10) pitched down 45 degrees the crosshair is on the ground
// at (5, 0, 0).
constexpr sim::Vec3 kEye{5.0f, -10.0f, 10.0f};
constexpr sim::Vec3 kGroundPoint{5.0f, 0.0f, 0.0f};

} // namespace

TEST(Placing, ThePreviewFollowsTheCrosshairTurnsAndIsPlacedWithPlace) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    scene.OpenAndAim(kEye, -45.0f);
    editor.StartObjectPlacement(sim::Joaat(kChair));
    ASSERT_EQ(editor.mode, ModePlacing);
    const std::int32_t preview = editor.objectPreview;
    ASSERT_NE(scene.Entity(preview), nullptr);
    scene.Frames(1);
    ExpectAt(scene.Entity(preview)->position, kGroundPoint, "under the crosshair");
    EXPECT_EQ(scene.ShownPrompts("Place"), 1u);
    EXPECT_EQ(scene.ShownPrompts("Quick_Place"), 1u);

    // One degree per frame while "Rotate_left" is held, back while right is.
    scene.host.PressControl("INPUT_COVER");
    scene.Frames(10);
    scene.host.ReleaseControl("INPUT_COVER");
    scene.Frames(1);
    const float turned = scene.Entity(preview)->rotation.z;
    EXPECT_GE(turned, 9.0f);
    EXPECT_LE(turned, 11.0f);
    scene.host.PressControl("INPUT_COVER");
    scene.host.PressControl("INPUT_ENTER");
    scene.Frames(5);
    scene.host.ReleaseControl("INPUT_COVER");
    scene.host.ReleaseControl("INPUT_ENTER");
    scene.Frames(1);
    EXPECT_NEAR(scene.Entity(preview)->rotation.z, turned, kNear) << "both rotate prompts cancel";

    // Over the sky the preview stays where it was.
    scene.Aim(kEye, 30.0f);
    scene.Frames(2);
    ExpectAt(scene.Entity(preview)->position, kGroundPoint, "kept over the sky");

    scene.Hold("INPUT_JUMP", 50);
    ASSERT_EQ(PlacedObjects.size(), 1u);
    EXPECT_EQ(PlacedObjects[0]->handle, preview);
    EXPECT_EQ(editor.mode, ModeObject);
    EXPECT_EQ(editor.selectedObject, preview);
    EXPECT_EQ(editor.objectPreview, 0) << "the object step lets go of the preview";

    // "Accept settings" stores where it stands.
    scene.Hold("INPUT_ATTACK", 80);
    EXPECT_EQ(editor.mode, ModeIdle);
    ExpectAt(
        {PlacedObjects[0]->position.x, PlacedObjects[0]->position.y, PlacedObjects[0]->position.z},
        kGroundPoint, "accepted");
}

TEST(Placing, QuickPlaceLeavesAFrozenCopyAtTheCrosshairEachPressAndKeepsThePreview) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    scene.OpenAndAim(kEye, -45.0f);
    editor.StartObjectPlacement(sim::Joaat(kBarrel));
    scene.Frames(1);
    scene.host.TapControl("INPUT_ATTACK");
    scene.Frames(1);
    scene.Aim({-3.0f, -10.0f, 10.0f}, -45.0f);
    scene.Frames(1);
    scene.host.TapControl("INPUT_ATTACK");
    scene.Frames(1);
    ASSERT_EQ(PlacedObjects.size(), 2u);
    EXPECT_EQ(editor.mode, ModePlacing);
    EXPECT_NE(editor.objectPreview, 0);
    ExpectAt(scene.Entity(PlacedObjects[0]->handle)->position, kGroundPoint, "first copy");
    ExpectAt(scene.Entity(PlacedObjects[1]->handle)->position, {-3.0f, 0.0f, 0.0f}, "second");
    EXPECT_TRUE(PlacedObjects[0]->frozen);

    // Over the sky the preview stays at the last ground point, and the copy
    // goes where the preview is (record and entity alike), never into the
    // air along the view nor to the origin.
    scene.Aim(kEye, 30.0f);
    scene.Frames(1);
    const sim::Vec3 preview = scene.Entity(editor.objectPreview)->position;
    EXPECT_LT(preview.z, 1.0f) << "the preview stays down by the last copy";
    scene.host.TapControl("INPUT_ATTACK");
    scene.Frames(1);
    ASSERT_EQ(PlacedObjects.size(), 3u);
    ExpectAt(scene.Entity(PlacedObjects[2]->handle)->position, preview, "copy over the sky");
    const Vector3 stored = PlacedObjects[2]->position;
    ExpectAt({stored.x, stored.y, stored.z}, preview, "its record");
}

// Both ways of placing an object give its record the placement settings'
// "Dynamic" flag, and the saved map keeps the same flag for both.
TEST(Placing, QuickPlaceAndPlaceRecordThePlacementSettingsDynamicFlag) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    scene.OpenAndAim(kEye, -45.0f);
    for (const bool dynamic : {false, true}) {
        SCOPED_TRACE(dynamic);
        editor.placementSettings->Dynamic = dynamic;
        const std::size_t before = PlacedObjects.size();
        editor.StartObjectPlacement(sim::Joaat(kBarrel));
        scene.Frames(1);
        scene.host.TapControl("INPUT_ATTACK"); // quick place: a copy
        scene.Frames(1);
        scene.Hold("INPUT_JUMP", 50); // place: the preview itself
        ASSERT_EQ(PlacedObjects.size(), before + 2);
        const pObject& quick = *PlacedObjects[before];
        const pObject& placed = *PlacedObjects[before + 1];
        EXPECT_EQ(quick.Dynamic, dynamic);
        EXPECT_EQ(placed.Dynamic, dynamic);
        EXPECT_EQ(scene.Entity(quick.handle)->dynamic, dynamic)
            << "the copy is what its record says";
        scene.Hold("INPUT_ATTACK", 80); // accept the placed one
        ASSERT_EQ(editor.mode, ModeIdle);
        EXPECT_EQ(scene.Entity(placed.handle)->dynamic, dynamic);
    }
    SaveMap("dynamicflags");
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile("Kestrin/Maps/dynamicflags.xml"), tinyxml2::XML_SUCCESS);
    std::vector<std::string> flags;
    for (const tinyxml2::XMLElement* o = doc.RootElement()->FirstChildElement("Object");
         o != nullptr; o = o->NextSiblingElement("Object"))
        flags.push_back(o->Attribute("Dynamic"));
    EXPECT_EQ(flags, (std::vector<std::string>{"false", "false", "true", "true"}));
}

TEST(Placing, BackCancelsEachKindThroughItsOwnDelete) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    scene.OpenAndAim(kEye, -45.0f);

    editor.StartObjectPlacement(sim::Joaat(kChair));
    const std::int32_t preview = editor.objectPreview;
    scene.Tap(uitest::kVkNumpad0);
    EXPECT_EQ(editor.mode, ModeIdle);
    EXPECT_EQ(scene.Entity(preview), nullptr);
    EXPECT_EQ(scene.manager.Stack().size(), 1u) << "no menu popped";

    editor.StartPedPlacement(kPedModel);
    const std::int32_t ped = editor.selectedPed;
    ASSERT_EQ(PlacedPeds.size(), 1u);
    scene.Wait(250); // the menu's input delay after Back
    scene.Tap(uitest::kVkNumpad0);
    EXPECT_TRUE(PlacedPeds.empty());
    EXPECT_EQ(scene.Entity(ped), nullptr);

    editor.StartVehiclePlacement(kWagon);
    const std::int32_t wagon = editor.selectedVehicle;
    ASSERT_EQ(PlacedVehicles.size(), 1u);
    scene.Wait(250);
    scene.Tap(uitest::kVkNumpad0);
    EXPECT_EQ(editor.mode, ModeIdle);
    EXPECT_TRUE(PlacedVehicles.empty()) << "a vehicle placement is cancelled as well";
    EXPECT_EQ(scene.Entity(wagon), nullptr);
    EXPECT_EQ(scene.ShownPrompts("Place"), 0u);
}

TEST(Placing, APedFollowsTheCrosshairWithItsRecordAndIsPlacedAndAccepted) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    scene.OpenAndAim(kEye, -45.0f);
    editor.StartPedPlacement(kPedModel);
    ASSERT_EQ(PlacedPeds.size(), 1u);
    const std::int32_t ped = editor.selectedPed;
    scene.Aim({2.0f, -10.0f, 10.0f}, -45.0f);
    scene.Frames(1);
    ExpectAt(scene.Entity(ped)->position, {2.0f, 0.0f, 0.0f}, "the ped");
    EXPECT_NEAR(PlacedPeds[0].position.x, 2.0f, kNear) << "the record moves with it";
    scene.Hold("INPUT_JUMP", 50);
    EXPECT_EQ(editor.mode, ModePed);
    scene.Hold("INPUT_ATTACK", 80);
    EXPECT_EQ(editor.mode, ModeIdle);
    EXPECT_TRUE(scene.Entity(ped)->frozen);
    EXPECT_EQ(editor.selectedPed, 0);
}

TEST(Placing, AnAcceptedPedStoresTheFloorUnderItOrItsOwnPositionOverNothing) {
    struct Case {
        float standsAt; // height of the ped when "Accept settings" completes
        float stored;   // height its record keeps
        const char* what;
    };
    const Case cases[] = {
        {5.0f, 0.0f, "the floor 5 below"},
        {150.0f, 150.0f, "nothing within 100 below: its own position"},
    };
    EditorScene scene;
    Editor& editor = Editor::Get();
    scene.OpenAndAim(kEye, -45.0f);
    for (const Case& c : cases) {
        editor.StartPedPlacement(kPedModel);
        const std::int32_t ped = editor.selectedPed;
        scene.Frames(1);
        scene.Hold("INPUT_JUMP", 50);
        ASSERT_EQ(editor.mode, ModePed) << c.what;
        scene.host.world().Find(ped)->position = {7.0f, 3.0f, c.standsAt};
        scene.Hold("INPUT_ATTACK", 80);
        ASSERT_EQ(editor.mode, ModeIdle) << c.what;
        ASSERT_FALSE(PlacedPeds.empty());
        ASSERT_EQ(PlacedPeds.back().handle, ped);
        const Vector3 stored = PlacedPeds.back().position;
        ExpectAt({stored.x, stored.y, stored.z}, {7.0f, 3.0f, c.stored}, c.what);
    }
}

TEST(Placing, StartingPickupAfterPickupAddsNoPromptsAndPlacesOnce) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    scene.OpenAndAim(kEye, -45.0f);
    for (int i = 0; i < 3; ++i)
        editor.StartPickupPlacement(sim::Joaat("pickup_apple"), sim::Joaat("p_apple01x"));
    EXPECT_EQ(scene.PromptsWithId("Place"), 1u);
    EXPECT_EQ(scene.PromptsWithId("Rotate_left"), 1u);
    EXPECT_EQ(scene.ShownPrompts("Place"), 1u);
    scene.Frames(1);
    scene.Hold("INPUT_JUMP", 50);
    EXPECT_EQ(editor.mode, ModePickup);
    EXPECT_EQ(editor.pickups.size(), 1u);
    int pickupsInGame = 0;
    for (const auto& [handle, e] : scene.host.world().Entities())
        pickupsInGame += e.kind == sim::EntityKind::Pickup ? 1 : 0;
    EXPECT_EQ(pickupsInGame, 1) << "each new start removed the previous preview";
}

TEST(Placing, StartingAVehicleNeverDeletesAPlacedOne) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    scene.OpenAndAim(kEye, -45.0f);
    editor.StartVehiclePlacement(kWagon);
    scene.Frames(1);
    scene.Hold("INPUT_JUMP", 50);
    ASSERT_EQ(editor.mode, ModeVehicle);
    const std::int32_t placed = PlacedVehicles.at(0).handle;
    // A new vehicle from the menu while the first is still selected.
    editor.StartVehiclePlacement(kWagon);
    EXPECT_NE(scene.Entity(placed), nullptr);
    EXPECT_EQ(PlacedVehicles.size(), 2u);
    // A second start while placing replaces only the vehicle being placed.
    editor.StartVehiclePlacement(kWagon);
    EXPECT_NE(scene.Entity(placed), nullptr);
    EXPECT_EQ(PlacedVehicles.size(), 2u);
    int vehiclesInGame = 0;
    for (const auto& [handle, e] : scene.host.world().Entities())
        vehiclesInGame += e.kind == sim::EntityKind::Vehicle ? 1 : 0;
    EXPECT_EQ(vehiclesInGame, 2);
}

TEST(Placing, LightsGetIdsNoPlacedLightCarries) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    scene.OpenAndAim(kEye, -45.0f);
    // A game whose random numbers repeat.
    scene.host.natives().Set(0xD53343AA4FB7DD28, [](sim::NativeContext& c) {
        c.result.SetInt(c.args.Int(1) == 90000 ? 4242 : 100);
    });
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        editor.StartLightPlacement();
        scene.Frames(1);
        ASSERT_EQ(scene.ShownPrompts("Place"), 1u);
        scene.Hold("INPUT_JUMP", 50);
        ASSERT_EQ(editor.mode, ModeLight);
        scene.StandInPropertyMenu("Light");
        scene.Hold("INPUT_ATTACK", 80);
        ASSERT_EQ(editor.mode, ModeIdle);
    }
    ASSERT_EQ(PlacedLights.size(), 2u);
    EXPECT_NE(PlacedLights[0].id, PlacedLights[1].id);
    EXPECT_EQ(PlacedLights[0].id, 4242);
    const Vector3 light = PlacedLights[0].GetPosition();
    ExpectAt({light.x, light.y, light.z}, kGroundPoint, "the light stands where the crosshair was");
}

// A new light gets a random colour: the game's random numbers, one a
// channel, so lights placed one after the other differ.
TEST(Placing, NewLightsGetRandomColours) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    std::set<std::vector<int>> colours;
    for (int i = 0; i < 3; ++i) {
        editor.StartLightPlacement();
        const pLight& light = editor.currentLight;
        colours.insert({light.red, light.green, light.blue});
        EXPECT_FALSE(light.red == light.green && light.green == light.blue)
            << light.red << " " << light.green << " " << light.blue;
        for (int channel : {light.red, light.green, light.blue}) {
            EXPECT_GE(channel, 0);
            EXPECT_LT(channel, 255);
        }
    }
    EXPECT_EQ(colours.size(), 3u);
    // A game whose numbers are fixed at the middle of the range: grey.
    scene.host.world().game.random.Fix(0.5);
    editor.StartLightPlacement();
    EXPECT_EQ(editor.currentLight.red, 127);
    EXPECT_EQ(editor.currentLight.blue, 127);
}

TEST(Placing, StartsOverTheSkyGoAlongTheViewNeverToTheOrigin) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    // Looking up 30 degrees from (5, -10, 10): nothing within 250.
    scene.OpenAndAim(kEye, 30.0f);
    const sim::Vec3 along{5.0f, -10.0f + 250.0f * 0.8660254f, 10.0f + 250.0f * 0.5f};
    editor.StartPedPlacement(kPedModel);
    ASSERT_NE(scene.Entity(editor.selectedPed), nullptr);
    ExpectAt(scene.Entity(editor.selectedPed)->position, along, "ped");
    scene.Tap(uitest::kVkNumpad0);
    editor.StartVehiclePlacement(kWagon);
    ASSERT_NE(scene.Entity(editor.selectedVehicle), nullptr);
    ExpectAt(scene.Entity(editor.selectedVehicle)->position, along, "vehicle");
}
