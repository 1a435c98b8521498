// What the property menus change reaches the saved map: each kind is edited
// through its menu, accepted with its prompt, and the map is saved.
#include "tests/menus/PropsScene.h"

#include "catalogues/BlipStyles.h"
#include "editor_state/Editor.h"
#include "entities/pObject.h"
#include "files/SaveMap.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>

using menutest::Kind;
using menutest::PropsScene;
using uitest::kVkLeft;
using uitest::kVkReturn;
using uitest::kVkRight;

namespace {

void Step(PropsScene& scene, const char* row, int key, int presses) {
    scene.Highlight(row);
    scene.PressTimes(key, presses);
}

void Accept(PropsScene& scene) {
    scene.host.HoldControl("INPUT_ATTACK", 100);
    scene.Frames(2);
    ASSERT_EQ(Editor::Get().mode, ModeIdle);
    scene.host.HoldControl("INPUT_FRONTEND_ACCEPT", 20);
    scene.Frames(1);
    ASSERT_EQ(scene.TopTitle(), "Kestrin");
}

float F(const tinyxml2::XMLElement* e, const char* name) {
    return e->FloatAttribute(name, -12345.0f);
}

int I(const tinyxml2::XMLElement* e, const char* name) {
    return e->IntAttribute(name, -12345);
}

TEST(PropertySave, TheSavedMapKeepsWhatTheMenusChanged) {
    PropsScene scene;
    const std::int32_t chair = scene.MakeAndOpen(Kind::Object);
    Step(scene, "Position x", kVkRight, 1);
    Step(scene, "Texturevariation", kVkRight, 2);
    Step(scene, "LOD Distance", kVkRight, 1);
    Step(scene, "Blip", kVkRight, 1);
    Step(scene, "Dynamic", kVkReturn, 1);
    Accept(scene);
    EXPECT_TRUE(scene.Entity(chair)->dynamic) << "accept applies the menu's Dynamic choice";

    scene.MakeAndOpen(Kind::Pickup);
    Step(scene, "Position z", kVkRight, 1);
    Step(scene, "Rotation z", kVkRight, 1);
    Step(scene, "Glow", kVkReturn, 1);
    Step(scene, "Blip", kVkRight, 1);
    Accept(scene);

    scene.MakeAndOpen(Kind::Light);
    Step(scene, "Red", kVkLeft, 2);
    Step(scene, "Range", kVkRight, 1);
    Step(scene, "Position x", kVkRight, 1);
    Accept(scene);

    scene.MakeAndOpen(Kind::Vehicle);
    Step(scene, "Position z", kVkRight, 1);
    Step(scene, "Heading", kVkRight, 2);
    Accept(scene);

    scene.MakeAndOpen(Kind::Effect);
    Step(scene, "Scale", kVkRight, 1);
    Step(scene, "Rotation z", kVkRight, 1);
    Accept(scene);

    SaveMap("propsmap");
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile("Kestrin/Maps/propsmap.xml"), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* map = doc.FirstChildElement("Map");
    ASSERT_NE(map, nullptr);

    const tinyxml2::XMLElement* object = map->FirstChildElement("Object");
    ASSERT_NE(object, nullptr);
    EXPECT_NEAR(F(object, "Position_x"), 9.98f, 1e-3f);
    EXPECT_EQ(I(object, "TextureVariation"), 2);
    EXPECT_EQ(I(object, "LOD"), 101);
    EXPECT_EQ(I(object, "BlipType"), 1);
    EXPECT_EQ(static_cast<std::uint32_t>(I(object, "BlipHash")),
              sim::Joaat(std::string(BlipStyleNames[1])));
    EXPECT_TRUE(object->BoolAttribute("Dynamic", false));

    const tinyxml2::XMLElement* pickup = map->FirstChildElement("PickupObject");
    ASSERT_NE(pickup, nullptr);
    EXPECT_NEAR(F(pickup, "Position_z"), 1.02f, 1e-3f);
    EXPECT_NEAR(F(pickup, "Rotation_z"), 0.02f, 1e-3f);
    EXPECT_EQ(I(pickup, "Glow"), 0);
    EXPECT_EQ(I(pickup, "BlipType"), 1);

    const tinyxml2::XMLElement* light = map->FirstChildElement("Light");
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(I(light, "R"), 198);
    EXPECT_NEAR(F(light, "Range"), 21.0f, 1e-3f);
    EXPECT_NEAR(F(light, "Position_x"), -3.98f, 1e-3f);

    const tinyxml2::XMLElement* vehicle = map->FirstChildElement("Vehicle");
    ASSERT_NE(vehicle, nullptr);
    EXPECT_NEAR(F(vehicle, "Position_z"), 1.5f, 1e-3f);
    EXPECT_NEAR(F(vehicle, "Rotation_z"), 2.0f, 1e-3f);

    const tinyxml2::XMLElement* effect = map->FirstChildElement("Effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(F(effect, "Scale"), 1.02f, 1e-3f);
    EXPECT_NEAR(F(effect, "Rotation_z"), 0.2f, 1e-3f);
}

// A turn made with the object's rotation rows and accepted is the object's
// rotation from then on: the saved map has it, and closing and opening the
// editor (which puts placed objects back as their records say) keeps it.
TEST(PropertySave, AnAcceptedRotationOfAnObjectIsSavedAndKept) {
    PropsScene scene;
    const std::int32_t chair = scene.MakeAndOpen(Kind::Object);
    Step(scene, "Rotation x", kVkRight, 2); // 0.5 degrees a step
    Step(scene, "Rotation y", kVkLeft, 1);
    Step(scene, "Rotation z", kVkRight, 4);
    Accept(scene);

    SaveMap("turned");
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile("Kestrin/Maps/turned.xml"), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* object = doc.RootElement()->FirstChildElement("Object");
    ASSERT_NE(object, nullptr);
    EXPECT_NEAR(F(object, "Rotation_x"), 1.0f, 1e-3f);
    EXPECT_NEAR(F(object, "Rotation_y"), -0.5f, 1e-3f);
    EXPECT_NEAR(F(object, "Rotation_z"), 2.0f, 1e-3f);

    scene.Entity(chair)->rotation = {0.0f, 0.0f, 90.0f}; // a script turned it meanwhile
    scene.Tap(platform::kVkF5);
    ASSERT_EQ(Editor::Get().mode, ModeClosed);
    scene.Tap(platform::kVkF5);
    ASSERT_EQ(Editor::Get().mode, ModeIdle);
    EXPECT_NEAR(scene.Entity(chair)->rotation.x, 1.0f, 1e-3f);
    EXPECT_NEAR(scene.Entity(chair)->rotation.y, -0.5f, 1e-3f);
    EXPECT_NEAR(scene.Entity(chair)->rotation.z, 2.0f, 1e-3f);
}

// Ctrl+C leaves the selected object for a copy of it: what its menu did to
// it is kept in its record first, as accepting keeps it, so the saved map
// has the original where the world shows it.
TEST(PropertySave, AnObjectCopiedWithCtrlCKeepsItsMovesAndTurns) {
    PropsScene scene;
    constexpr const char* kBarrel = "p_barrel01x";
    constexpr sim::Vec3 kBarrelAt{10.0f, 20.0f, 0.0f};
    scene.host.streaming().AddKnownModel(sim::Joaat(kBarrel));
    const std::int32_t barrel =
        scene.host.world().CreateEntity(sim::EntityKind::Object, sim::Joaat(kBarrel), kBarrelAt);
    pObject::Place(barrel, Vector3(kBarrelAt.x, kBarrelAt.y, kBarrelAt.z), Vector3(),
                   sim::Joaat(kBarrel), false);
    scene.Select(Kind::Object, barrel);
    scene.Frames(2);
    scene.Wait(300);
    ASSERT_EQ(scene.TopTitle(), "Object");

    Editor& editor = Editor::Get();
    editor.fineTuningSpeed = 1.0f; // 0.02 a step
    Step(scene, "Position z", kVkRight, 2);
    editor.fineTuningSpeed = 10.0f; // 5 degrees a step
    Step(scene, "Rotation z", kVkRight, 12);
    ASSERT_NEAR(scene.Entity(barrel)->position.z, 0.04f, 1e-4f);
    ASSERT_NEAR(scene.Entity(barrel)->rotation.z, 60.0f, 1e-3f);

    scene.CtrlC();
    ASSERT_EQ(editor.mode, ModePlacing);
    scene.host.HoldControl("INPUT_JUMP", 50); // "Place": the copy is placed and selected
    scene.Frames(2);
    ASSERT_EQ(editor.mode, ModeObject);
    ASSERT_EQ(PlacedObjects.size(), 2u);
    scene.Wait(300);
    Accept(scene);

    SaveMap("copied");
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile("Kestrin/Maps/copied.xml"), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* original = nullptr;
    int objects = 0;
    for (const tinyxml2::XMLElement* o = doc.RootElement()->FirstChildElement("Object");
         o != nullptr; o = o->NextSiblingElement("Object")) {
        ++objects;
        if (std::abs(F(o, "Position_x") - kBarrelAt.x) < 1e-3f &&
            std::abs(F(o, "Position_y") - kBarrelAt.y) < 1e-3f)
            original = o;
    }
    EXPECT_EQ(objects, 2);
    ASSERT_NE(original, nullptr);
    EXPECT_NEAR(F(original, "Position_z"), 0.04f, 1e-4f);
    EXPECT_NEAR(F(original, "Rotation_z"), 60.0f, 1e-3f);
}

} // namespace
