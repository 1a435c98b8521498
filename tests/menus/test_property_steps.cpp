// The property menus driven by keys: (menu, row, key, presses) against the
// selected entity in the simulated world, its record, the value shown and
// the natives called.
#include "tests/menus/PropsScene.h"

#include "catalogues/BlipStyles.h"
#include "editor/EditingSteps.h"
#include "editor_state/Editor.h"
#include "editor_state/Effect.h"
#include "editor_state/Vehicle.h"
#include "entities/PickupObject.h"
#include "entities/pLight.h"
#include "entities/pObject.h"

#include <gtest/gtest.h>

using menutest::Kind;
using menutest::PropsScene;
using uitest::kVkLeft;
using uitest::kVkReturn;
using uitest::kVkRight;

namespace {

constexpr std::uint64_t kSetPosition = 0x06843DA7060A026B;
constexpr std::uint64_t kSetDynamic = 0xFBFC4473F66CE344;
constexpr std::uint64_t kSetLod = 0x5FB407F0A7C877BF;
constexpr std::uint64_t kSetTexture = 0x971DA0055324D033;
constexpr std::uint64_t kAddBlip = 0x23F74C2FDA6E7C61;
constexpr std::uint64_t kSetGlow = 0x7DFB49BCDB73089A;
constexpr std::uint64_t kEffectScale = 0x1A9E1C0D98D093B7;
constexpr std::uint64_t kStopEffect = 0x22970F3A088B133B;
constexpr std::uint64_t kStartEffect = 0xBA32867E86125D3A;

// Calls of a native made by the presses (in the frames after `frame`), all
// or those whose first argument is `on`.
struct Calls {
    const sim::Host* host = nullptr;
    std::uint64_t frame = 0;
    std::size_t operator()(std::uint64_t hash) const { return Count(hash, nullptr); }
    std::size_t On(std::uint64_t hash, std::int32_t on) const { return Count(hash, &on); }

private:
    std::size_t Count(std::uint64_t hash, const std::int32_t* on) const {
        std::size_t n = 0;
        for (const sim::JournalEntry& e : host->journal().CallsTo(hash))
            if (e.frame > frame &&
                (on == nullptr || (!e.args.empty() && static_cast<std::int32_t>(e.args[0]) == *on)))
                ++n;
        return n;
    }
};

struct Step {
    PropsScene& scene;
    std::int32_t handle; // the entity, or the light's id
    const Calls& calls;
    sim::Entity& entity() const { return *scene.Entity(handle); }
    pObject& object() const { return *editing::FindPlacedObject(handle); }
    PickupObject& pickup() const { return *editing::FindPlacedPickup(Editor::Get(), handle); }
    std::string shown(const char* row) const { return scene.Shown(row); }
};

struct StepCase {
    const char* name;
    Kind kind;
    const char* row;
    int key;
    int presses;
    void (*prepare)(PropsScene&, std::int32_t); // null: nothing
    void (*check)(const Step&);
};

std::ostream& operator<<(std::ostream& out, const StepCase& c) {
    return out << c.name;
}

std::size_t BlipsOf(PropsScene& scene, std::int32_t entity) {
    std::size_t n = 0;
    for (const auto& [handle, blip] : scene.host.blips().blips)
        n += blip.entity == entity ? 1 : 0;
    return n;
}

std::string Style(int row) {
    return std::string(BlipStyleNames[static_cast<std::size_t>(row)]);
}

void GiveObjectBlip(PropsScene& scene, std::int32_t h) {
    pObject& o = *editing::FindPlacedObject(h);
    o.BlipType = 1;
    o.BlipHash = static_cast<GameHash>(sim::Joaat(Style(1)));
    o.blip = 9001;
    scene.host.blips().blips[9001] = sim::Blip{static_cast<std::uint32_t>(o.BlipHash), h};
}

void GivePickupBlip(PropsScene& scene, std::int32_t h) {
    PickupObject& p = *editing::FindPlacedPickup(Editor::Get(), h);
    p.BlipType = 1;
    p.blip = 9002;
    scene.host.blips().blips[9002] = sim::Blip{sim::Joaat(Style(1)), h};
}

const StepCase kCases[] = {
    // The object menu.
    {"ObjectPositionXRight", Kind::Object, "Position x", kVkRight, 3, nullptr,
     [](const Step& s) {
         EXPECT_NEAR(s.entity().position.x, 9.94f, 1e-4f) << "Right lowers x";
         EXPECT_NEAR(s.entity().position.y, 20.0f, 1e-4f);
         EXPECT_EQ(s.shown("Position x"), "9.94");
         EXPECT_EQ(s.calls.On(kSetPosition, s.handle), 3u);
     }},
    {"ObjectPositionZLeft", Kind::Object, "Position z", kVkLeft, 2, nullptr,
     [](const Step& s) { EXPECT_NEAR(s.entity().position.z, 4.96f, 1e-4f) << "Left lowers z"; }},
    {"ObjectRotationXRight", Kind::Object, "Rotation x", kVkRight, 2, nullptr,
     [](const Step& s) {
         EXPECT_NEAR(s.entity().rotation.x, 1.0f, 1e-4f);
         EXPECT_EQ(s.shown("Rotation x"), "1.00");
     }},
    {"ObjectRotationZLeft", Kind::Object, "Rotation z", kVkLeft, 1, nullptr,
     [](const Step& s) { EXPECT_NEAR(s.entity().rotation.z, -0.5f, 1e-4f); }},
    {"ObjectDynamicOn", Kind::Object, "Dynamic", kVkReturn, 1, nullptr,
     [](const Step& s) {
         EXPECT_TRUE(s.object().Dynamic);
         EXPECT_EQ(s.shown("Dynamic"), "on");
         EXPECT_EQ(s.calls(kSetDynamic), 0u) << "applied on accept, not here";
     }},
    {"ObjectGravityOff", Kind::Object, "Gravity", kVkReturn, 1, nullptr,
     [](const Step& s) {
         EXPECT_FALSE(Editor::Get().placementSettings->Collision);
         EXPECT_EQ(s.shown("Gravity"), "off");
         EXPECT_TRUE(s.entity().collision) << "the selected object keeps its own";
     }},
    {"ObjectFreezeOnce", Kind::Object, "Freeze Position", kVkReturn, 1, nullptr,
     [](const Step& s) {
         EXPECT_FALSE(s.object().frozen);
         EXPECT_EQ(s.shown("Freeze Position"), "off");
     }},
    {"ObjectFreezeTwice", Kind::Object, "Freeze Position", kVkReturn, 2, nullptr,
     [](const Step& s) { EXPECT_TRUE(s.object().frozen); }},
    {"ObjectLodUp", Kind::Object, "LOD Distance", kVkRight, 3, nullptr,
     [](const Step& s) {
         EXPECT_EQ(s.object().LOD, 103) << "from what the game reports";
         EXPECT_EQ(s.entity().lodDistance, 103);
         EXPECT_EQ(s.shown("LOD Distance"), "103");
         EXPECT_EQ(s.calls(kSetLod), 3u);
     }},
    {"ObjectLodDownFromAFreshRecord", Kind::Object, "LOD Distance", kVkLeft, 2, nullptr,
     [](const Step& s) {
         EXPECT_EQ(s.object().LOD, 98) << "the game's 100, though the record held 0";
         EXPECT_EQ(s.entity().lodDistance, 98);
         EXPECT_EQ(s.shown("LOD Distance"), "98");
     }},
    {"ObjectLodAtItsTop", Kind::Object, "LOD Distance", kVkRight, 2,
     [](PropsScene& scene, std::int32_t h) {
         editing::FindPlacedObject(h)->LOD = 5000;
         scene.Entity(h)->lodDistance = 5000;
     },
     [](const Step& s) {
         EXPECT_EQ(s.object().LOD, 5000);
         EXPECT_EQ(s.calls(kSetLod), 0u);
     }},
    {"ObjectLodGameAboveTheTop", Kind::Object, "LOD Distance", kVkRight, 1,
     [](PropsScene& scene, std::int32_t h) {
         editing::FindPlacedObject(h)->LOD = 4999;
         scene.Entity(h)->lodDistance = 7000;
     },
     [](const Step& s) {
         EXPECT_EQ(s.object().LOD, 5000) << "the step stays within 0..5000";
         EXPECT_EQ(s.entity().lodDistance, 5000);
     }},
    {"ObjectLodAtZero", Kind::Object, "LOD Distance", kVkLeft, 2,
     [](PropsScene& scene, std::int32_t h) {
         editing::FindPlacedObject(h)->LOD = 0;
         scene.Entity(h)->lodDistance = 0;
     },
     [](const Step& s) {
         EXPECT_EQ(s.object().LOD, 0);
         EXPECT_EQ(s.calls(kSetLod), 0u);
     }},
    {"ObjectTextureBelowZero", Kind::Object, "Texturevariation", kVkLeft, 1, nullptr,
     [](const Step& s) {
         EXPECT_EQ(s.object().TextureVariation, -1);
         EXPECT_EQ(s.entity().textureVariation, -1);
         EXPECT_EQ(s.shown("Texturevariation"), "-1");
     }},
    {"ObjectBlipTwoStyles", Kind::Object, "Blip", kVkRight, 2, nullptr,
     [](const Step& s) {
         EXPECT_EQ(s.object().BlipType, 2);
         EXPECT_EQ(static_cast<std::uint32_t>(s.object().BlipHash), sim::Joaat(Style(2)));
         ASSERT_EQ(BlipsOf(s.scene, s.handle), 1u) << "the first style's blip went";
         EXPECT_EQ(s.scene.host.blips().blips.at(s.object().blip).style, sim::Joaat(Style(2)));
         EXPECT_EQ(s.shown("Blip"), Style(2));
     }},
    {"ObjectBlipDownToNone", Kind::Object, "Blip", kVkLeft, 1, GiveObjectBlip,
     [](const Step& s) {
         EXPECT_EQ(s.object().BlipType, 0);
         EXPECT_EQ(s.object().blip, 0);
         EXPECT_EQ(BlipsOf(s.scene, s.handle), 0u) << "None removes the blip";
         EXPECT_EQ(s.calls(kAddBlip), 0u);
         EXPECT_EQ(s.shown("Blip"), "None");
     }},
    {"ObjectBlipAtTheLastStyle", Kind::Object, "Blip", kVkRight, 1,
     [](PropsScene&, std::int32_t h) { editing::FindPlacedObject(h)->BlipType = 154; },
     [](const Step& s) {
         EXPECT_EQ(s.object().BlipType, 154);
         EXPECT_EQ(s.calls(kAddBlip), 0u);
         EXPECT_EQ(s.shown("Blip"), Style(154));
     }},
    // A world object: moved and turned, nothing else.
    {"WorldObjectMoves", Kind::WorldObject, "Position y", kVkRight, 1, nullptr,
     [](const Step& s) { EXPECT_NEAR(s.entity().position.y, 19.98f, 1e-4f); }},
    {"WorldObjectHasNoTexture", Kind::WorldObject, "Texturevariation", kVkRight, 2, nullptr,
     [](const Step& s) {
         EXPECT_EQ(s.calls(kSetTexture), 0u);
         EXPECT_EQ(s.shown("Texturevariation"), "0");
     }},
    {"WorldObjectHasNoDynamic", Kind::WorldObject, "Dynamic", kVkReturn, 1, nullptr,
     [](const Step& s) { EXPECT_EQ(s.shown("Dynamic"), "off"); }},
    // The pickup menu.
    {"PickupRotationX", Kind::Pickup, "Rotation x", kVkRight, 1, nullptr,
     [](const Step& s) {
         EXPECT_NEAR(s.entity().rotation.x, 0.02f, 1e-5f);
         EXPECT_EQ(s.shown("Rotation x"), "0.02");
     }},
    {"PickupPositionX", Kind::Pickup, "Position x", kVkRight, 1, nullptr,
     [](const Step& s) { EXPECT_NEAR(s.entity().position.x, 2.98f, 1e-4f); }},
    {"PickupGlowOff", Kind::Pickup, "Glow", kVkReturn, 1, nullptr,
     [](const Step& s) {
         EXPECT_FALSE(s.pickup().Glow);
         EXPECT_FALSE(s.entity().glow);
         EXPECT_EQ(s.calls(kSetGlow), 1u);
         EXPECT_EQ(s.shown("Glow"), "off");
     }},
    {"PickupBlipFirstStyle", Kind::Pickup, "Blip", kVkRight, 1, nullptr,
     [](const Step& s) {
         EXPECT_EQ(s.pickup().BlipType, 1);
         EXPECT_EQ(BlipsOf(s.scene, s.handle), 1u);
         EXPECT_EQ(s.shown("Blip"), Style(1));
     }},
    {"PickupBlipDownToNone", Kind::Pickup, "Blip", kVkLeft, 1, GivePickupBlip,
     [](const Step& s) {
         EXPECT_EQ(s.pickup().BlipType, 0);
         EXPECT_EQ(BlipsOf(s.scene, s.handle), 0u);
         EXPECT_EQ(s.shown("Blip"), "None");
     }},
    {"PickupBlipAtNone", Kind::Pickup, "Blip", kVkLeft, 2, nullptr,
     [](const Step& s) {
         EXPECT_EQ(s.pickup().BlipType, 0);
         EXPECT_EQ(s.calls(kAddBlip), 0u);
     }},
    // The effect menu.
    {"EffectScaleUp", Kind::Effect, "Scale", kVkRight, 2, nullptr,
     [](const Step& s) {
         const Effect& e = Editor::Get().currentEffect;
         EXPECT_NEAR(e.Scale, 1.04f, 1e-5f);
         EXPECT_EQ(e.handle, s.handle) << "scaled in place";
         EXPECT_NEAR(s.scene.host.world().game.particles.effects.at(s.handle).scale, 1.04f, 1e-5f);
         EXPECT_EQ(s.calls(kEffectScale), 2u);
         EXPECT_EQ(s.calls(kStartEffect), 0u);
     }},
    {"EffectScaleFloor", Kind::Effect, "Scale", kVkLeft, 3,
     [](PropsScene&, std::int32_t) { Editor::Get().currentEffect.Scale = 0.03f; },
     [](const Step& s) {
         EXPECT_FLOAT_EQ(Editor::Get().currentEffect.Scale, 0.0f);
         EXPECT_EQ(s.shown("Scale"), "0.00");
     }},
    {"EffectScaleCeiling", Kind::Effect, "Scale", kVkRight, 2,
     [](PropsScene&, std::int32_t) { Editor::Get().currentEffect.Scale = 9.99f; },
     [](const Step& s) {
         EXPECT_FLOAT_EQ(Editor::Get().currentEffect.Scale, 10.0f);
         EXPECT_NEAR(s.scene.host.world().game.particles.effects.at(s.handle).scale, 10.0f, 1e-5f);
     }},
    {"EffectPositionRestarts", Kind::Effect, "Position x", kVkRight, 1, nullptr,
     [](const Step& s) {
         const Effect& e = Editor::Get().currentEffect;
         const auto& effects = s.scene.host.world().game.particles.effects;
         ASSERT_NE(e.handle, s.handle) << "a new handle";
         EXPECT_TRUE(effects.at(s.handle).stopped);
         const sim::LoopedEffect& now = effects.at(e.handle);
         EXPECT_FALSE(now.stopped);
         EXPECT_EQ(now.asset, "core");
         EXPECT_EQ(now.name, "ent_amb_smoke");
         EXPECT_NEAR(now.position.x, e.position.x, 1e-5f);
         ASSERT_EQ(PlacedEffects.size(), 1u);
         EXPECT_EQ(PlacedEffects[0].handle, e.handle) << "the record follows";
     }},
    {"EffectRotationZ", Kind::Effect, "Rotation z", kVkRight, 1, nullptr,
     [](const Step& s) {
         const Effect& e = Editor::Get().currentEffect;
         EXPECT_NEAR(e.rotation.z, 0.2f, 1e-5f);
         EXPECT_NEAR(s.scene.host.world().game.particles.effects.at(e.handle).rotation.z, 0.2f,
                     1e-5f);
         EXPECT_EQ(s.shown("Rotation z"), "0.20");
     }},
    // The light menu: the current light, followed by the placed one.
    {"LightRedAtTop", Kind::Light, "Red", kVkRight, 2,
     [](PropsScene&, std::int32_t) { Editor::Get().currentLight.red = 255; },
     [](const Step& s) {
         EXPECT_EQ(Editor::Get().currentLight.red, 255);
         EXPECT_EQ(s.shown("Red"), "255");
     }},
    {"LightBlueAtZero", Kind::Light, "Blue", kVkLeft, 1,
     [](PropsScene&, std::int32_t) { Editor::Get().currentLight.blue = 0; },
     [](const Step&) { EXPECT_EQ(Editor::Get().currentLight.blue, 0); }},
    {"LightGreenDownFollowed", Kind::Light, "Green", kVkLeft, 3, nullptr,
     [](const Step&) {
         EXPECT_EQ(Editor::Get().currentLight.green, 97);
         EXPECT_EQ(PlacedLights.at(0).green, 97);
     }},
    {"LightIntensityCeiling", Kind::Light, "Intensity", kVkRight, 2,
     [](PropsScene&, std::int32_t) { Editor::Get().currentLight.intensity = 499.5f; },
     [](const Step& s) {
         EXPECT_FLOAT_EQ(Editor::Get().currentLight.intensity, 500.0f) << "never past 500";
         EXPECT_EQ(s.shown("Intensity"), "500.00");
     }},
    {"LightRangeFloor", Kind::Light, "Range", kVkLeft, 1,
     [](PropsScene&, std::int32_t) { Editor::Get().currentLight.range = 0.5f; },
     [](const Step&) {
         EXPECT_FLOAT_EQ(Editor::Get().currentLight.range, 0.0f) << "never below 0";
         EXPECT_FLOAT_EQ(PlacedLights.at(0).range, 0.0f);
     }},
    {"LightPositionZFollowed", Kind::Light, "Position z", kVkRight, 1, nullptr,
     [](const Step&) {
         EXPECT_NEAR(Editor::Get().currentLight.GetPosition().z, 2.02f, 1e-5f);
         EXPECT_NEAR(PlacedLights.at(0).GetPosition().z, 2.02f, 1e-5f);
     }},
    // The vehicle menu.
    {"VehiclePositionZWhateverTheSpeed", Kind::Vehicle, "Position z", kVkRight, 1,
     [](PropsScene&, std::int32_t) { Editor::Get().fineTuningSpeed = 2.0f; },
     [](const Step& s) {
         EXPECT_NEAR(s.entity().position.z, 1.5f, 1e-5f);
         EXPECT_EQ(s.shown("Position z"), "1.50");
     }},
    {"VehiclePositionXLeft", Kind::Vehicle, "Position x", kVkLeft, 2, nullptr,
     [](const Step& s) { EXPECT_NEAR(s.entity().position.x, 28.0f, 1e-5f); }},
    {"VehicleHeadingRight", Kind::Vehicle, "Heading", kVkRight, 3, nullptr,
     [](const Step& s) {
         EXPECT_NEAR(s.entity().rotation.z, 3.0f, 1e-5f);
         EXPECT_EQ(s.shown("Heading"), "3.00");
     }},
    {"VehicleHeadingWraps", Kind::Vehicle, "Heading", kVkLeft, 1, nullptr,
     [](const Step& s) { EXPECT_NEAR(s.entity().rotation.z, 359.0f, 1e-4f); }},
    {"VehicleUndriveableToggles", Kind::Vehicle, "Undriveable", kVkReturn, 1, nullptr,
     [](const Step& s) {
         EXPECT_TRUE(s.entity().undriveable);
         EXPECT_TRUE(PlacedVehicles.at(0).undriveable);
         EXPECT_EQ(s.shown("Undriveable"), "on");
     }},
    {"VehicleUndriveableTwiceIsDriveable", Kind::Vehicle, "Undriveable", kVkReturn, 2, nullptr,
     [](const Step& s) {
         EXPECT_FALSE(s.entity().undriveable);
         EXPECT_EQ(s.calls(0x6E884BAB713A2A94), 2u);
     }},
    {"VehicleDirtLevelCeiling", Kind::Vehicle, "Set Dirt level", kVkRight, 17, nullptr,
     [](const Step& s) {
         EXPECT_FLOAT_EQ(s.entity().dirtLevel, 15.0f) << "never past 15";
         EXPECT_FLOAT_EQ(PlacedVehicles.at(0).dirtLevel, 15.0f);
         EXPECT_EQ(s.shown("Set Dirt level"), "15.00");
     }},
    {"VehicleDirtLevelFloor", Kind::Vehicle, "Set Dirt level", kVkLeft, 1, nullptr,
     [](const Step& s) { EXPECT_FLOAT_EQ(s.entity().dirtLevel, 0.0f) << "never below 0"; }},
};

class PropertyStep : public testing::TestWithParam<StepCase> {};

TEST_P(PropertyStep, ChangesTheEntityShowsTheValueAndCallsTheNatives) {
    const StepCase& c = GetParam();
    PropsScene scene;
    const std::int32_t handle = scene.MakeAndOpen(c.kind);
    if (c.prepare != nullptr)
        c.prepare(scene, handle);
    scene.Highlight(c.row);
    Calls calls;
    calls.host = &scene.host;
    calls.frame = scene.host.Frame();
    scene.PressTimes(c.key, c.presses);
    c.check(Step{scene, handle, calls});
}

INSTANTIATE_TEST_SUITE_P(Rows, PropertyStep, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
