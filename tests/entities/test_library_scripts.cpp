// One script per group of the script library, attached to a placed object,
// ped or light and run by the entity script runners in the simulated game;
// what each script did is read back from the world, the draws or the log.
#include "entities/ScriptRunners.h"
#include "host/PromptManager.h"
#include "tests/entities/EntityScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using entity_scene::Kind;
using entity_scene::Scene;

// One row of the table. `before` runs while nothing is placed yet, so it can set up the world but
// cannot use Own or the Placed lists. `check` runs after the script's single pass.
struct ScriptCase {
    const char* group;
    Kind kind;
    // Written to the script file just as it stands. What a script computes is handed to `check`
    // through the entity's decorators: Object.set_int("ped", p) in the script is read back by
    // DecorGetInt(handle, "ped").
    const char* script;
    std::function<void(Scene&)> before; // may be empty
    std::function<void(Scene&)> check;
};

// The record's own handle (object or ped) in the world.
sim::Entity& Own(Scene& s, Kind kind) {
    // Objects are held by pointer and peds by value, hence the two ways to the handle. A kind
    // other than Object is taken for a ped, so a Light row would call front() on an empty
    // PlacedPeds; the light's row reads PlacedLights itself. Find's result is dereferenced
    // unchecked, so the entity must still exist: the row that clears the ped pool compares the
    // world's list of peds instead.
    Handle h = kind == Kind::Object ? PlacedObjects.front()->handle : PlacedPeds.front().handle;
    return *s.host.world().Find(h);
}

// Matches anywhere in a line, so text the log puts before or after the message does not matter.
bool Logged(const Scene& s, const std::string& part) {
    auto lines = s.host.LogLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The player's last impact point and the gameplay camera the wrapper-type
// rows read back.
void SetImpactAndGameplayCamera(Scene& s) {
    // A value unlike the placed ped's own impact point, which stays at zero. Reading 7.5 for the
    // player and 0 for the ped shows that the function taking a handle and the ped's own operation
    // of the same name do not answer for each other.
    s.host.world().Find(s.host.world().PlayerPed())->condition.lastImpact =
        sim::Vec3{0.0f, 7.5f, 0.0f};
    // Position and rotation each have one non-zero component, on different axes (y is 11, z is
    // 45), so a script that got one in place of the other would read 0.
    s.host.cameras().gameplayPosition = {0.0f, 11.0f, 0.0f};
    s.host.cameras().gameplayRotation = {0.0f, 0.0f, 45.0f};
}

// Group texts also become test names once all but letters and digits are dropped, so they must
// still differ after that: "the player" and "the-player" would clash.
const ScriptCase kCases[] = {
    {"entities by handle",
     Kind::Ped,
     R"(
        SetEntityAlpha(Ped.Id(), 100);
        SetPedFlag(Ped.Id(), 17, true);
        StartEntityFire(Ped.Id());
        SetPositionForEntity(Ped.Id(), Vector3(3.0, 4.0, 5.0));
     )",
     {},
     [](Scene& s) {
         const sim::Entity& e = Own(s, Kind::Ped);
         EXPECT_EQ(e.condition.alpha, 100);
         // at() throws when flag 17 was not set at all, which fails the test as surely as a false
         // value would.
         EXPECT_TRUE(e.condition.configFlags.at(17));
         EXPECT_TRUE(e.condition.onFire);
         EXPECT_EQ(e.position.y, 4.0f);
     }},
    {"the player",
     Kind::Object,
     R"(
        SetPlayerWantedLevel(2);
        AddCash(50);
        TeleportPlayer(1.0, 2.0, 3.0);
        SetPlayerControlActive(false);
     )",
     {},
     [](Scene& s) {
         const sim::PlayerState& p = s.host.world().game.player;
         EXPECT_EQ(p.wantedLevel, 2);
         EXPECT_EQ(p.money, 50);
         EXPECT_FALSE(p.controlActive);
         // The height tells the teleport's target (1, 2, 3) from the player's start on the ground.
         EXPECT_EQ(s.host.world().Find(s.host.world().PlayerPed())->position.z, 3.0f);
     }},
    {"spawning, clearing and vehicles", Kind::Object,
     R"(
        var p = SpawnPed("A_M_M_VALCRIMINALS_01", Vector3(1.0, 2.0, 0.0), "", "WEAPON_REVOLVER_CATTLEMAN");
        var v = SpawnVehicle("CART01", Vector3(8.0, 0.0, 0.0), 90.0);
        WrapPedToVehicle(p, v, -1);
        VehicleHorn(v, 1000);
        ClearArea(Vector3(0.0, 0.0, 0.0), 25.0);
        Object.set_int("ped", p);
        Object.set_int("cart", v);
     )",
     [](Scene& s) {
         // The models have to be known to the streaming before the script asks for them, and the
         // script spawns in its one pass, so they are registered here and not in the check.
         s.host.streaming().AddKnownModel(sim::Joaat("A_M_M_VALCRIMINALS_01"));
         s.host.streaming().AddKnownModel(sim::Joaat("CART01"));
     },
     [](Scene& s) {
         Handle self = PlacedObjects.front()->handle;
         const sim::Entity* ped = s.host.world().Find(DecorGetInt(self, "ped"));
         const sim::Entity* cart = s.host.world().Find(DecorGetInt(self, "cart"));
         // Both handles came through decorators, so a failed spawn shows up here as a null
         // pointer. The assertions leave the check before the lines below dereference it.
         ASSERT_NE(ped, nullptr);
         ASSERT_NE(cart, nullptr);
         EXPECT_EQ(ped->condition.combatTarget, s.host.world().PlayerPed())
             << "an object's spawned ped attacks the player";
         // The script passed the ped first and the cart second; the ped's set-up must name the
         // cart as its vehicle.
         EXPECT_EQ(ped->setup.vehicle, cart->handle);
         EXPECT_EQ(cart->rotation.z, 90.0f);
         EXPECT_EQ(cart->setup.horn, 1000);
         // The cart stands 8 m from the centre of the cleared circle of 25 m and is still found
         // above, so what is tested is that the clearing was asked for once with the right radius,
         // not that it removed anything.
         ASSERT_EQ(s.host.world().game.population.clearedAreas.size(), 1u);
         EXPECT_EQ(s.host.world().game.population.clearedAreas[0].radius, 25.0f);
     }},
    {"clearing the ped pool from a ped", Kind::Ped,
     R"(
        var p = SpawnPed("A_M_M_VALCRIMINALS_01", Vector3(1.0, 2.0, 0.0), "", "WEAPON_REVOLVER_CATTLEMAN");
        ClearPedPool();
     )",
     [](Scene& s) { s.host.streaming().AddKnownModel(sim::Joaat("A_M_M_VALCRIMINALS_01")); },
     [](Scene& s) {
         // The script's own ped and the one it spawned are gone; the player stays.
         auto peds = s.host.world().Peds();
         // Comparing the whole list covers three things at once: the script's ped is gone, the
         // spawned one is gone, and the player is neither removed nor doubled.
         EXPECT_EQ(peds, std::vector<std::int32_t>{s.host.world().PlayerPed()});
     }},
    {"the object's own operations", Kind::Object,
     R"(
        Object.SetPosition(Vector3(4.0, 5.0, 6.0));
        Object.ApplyForceCenter(1, 0.0, 0.0, 9.0, false, true);
        Object.set_float("distance", Object.GetDistanceToPlayer());
        Object.set_bool("air", Object.IsObjectInAir());
     )",
     [](Scene& s) {
         // The player stands 5 m from the origin, where the object was placed (3, 4, 5 triangle).
         // The script moves the object to (4, 5, 6) before it asks for the distance; measured from
         // there the answer would be about 6.16, so the 5 checked below tells the two apart.
         s.host.world().Find(s.host.world().PlayerPed())->position = {3.0f, 4.0f, 0.0f};
     },
     [](Scene& s) {
         sim::Entity& e = Own(s, Kind::Object);
         EXPECT_EQ(e.position.x, 4.0f);
         // Guards the index below; a script that applied no force would otherwise read past an
         // empty list.
         ASSERT_EQ(e.setup.forces.size(), 1u);
         EXPECT_EQ(e.setup.forces[0].force.z, 9.0f);
         EXPECT_FLOAT_EQ(DecorGetFloat(e.handle, "distance"), 5.0f) << "from where it was placed";
         EXPECT_EQ(PlacedObjects.front()->position.x, 0.0f) << "the placed position stays";
         EXPECT_TRUE(DecorGetBool(e.handle, "air"));
     }},
    {"the light's own operations",
     Kind::Light,
     R"(
        Light.SetColor(300, 2, -3);
        Light.SetPosition(0.0, 3.0, 4.0);
        Light.SetIntensity(Light.GetDistanceToPlayer());
     )",
     {},
     [](Scene&) {
         const pLight& l = PlacedLights.front();
         // Colour parts outside 0 to 255 are kept as given, both above (300) and below (-3). A
         // clamp added to the setter would fail here.
         EXPECT_EQ(l.GetRed(), 300);
         EXPECT_EQ(l.GetBlue(), -3);
         EXPECT_EQ(l.GetPosition().y, 3.0f);
         // The script sets the position before it asks for the distance: from (0, 3, 4) to the
         // player at the origin is 5, which then becomes the intensity.
         EXPECT_FLOAT_EQ(l.GetIntensity(), 5.0f);
     }},
    {"cameras and screen effects",
     Kind::Ped,
     R"(
        var cam = CreateCamera(Vector3(1.0, 2.0, 3.0), Vector3(0.0, 0.0, 0.0));
        SetCameraFov(cam, 30.0);
        ShakeCamera(cam, "HAND_SHAKE", 0.5);
        AttachCameraToEntity(cam, Ped.Id(), 0.0, 0.0, 2.0, true);
        FadeOutCamera(0);
        Ped.set_int("cam", cam);
     )",
     {},
     [](Scene& s) {
         const sim::Camera* c =
             s.host.cameras().Find(DecorGetInt(PlacedPeds.front().handle, "cam"));
         ASSERT_NE(c, nullptr);
         EXPECT_EQ(c->fov, 30.0f);
         EXPECT_EQ(c->shakeType, "HAND_SHAKE");
         EXPECT_EQ(c->shakeAmplitude, 0.5f);
         // The fade was given a duration of 0, so it must be complete by a moment just after the
         // present one.
         EXPECT_TRUE(s.host.screenEffects().IsFadedOut(s.host.Now() + 16));
     }},
    // The operations listed on the ped's wrapper type are called as plain
    // functions of their other arguments; GetLastImpactPoint of a handle
    // lives beside the ped's own operation of that name.
    {"wrapper type operations from a ped", Kind::Ped,
     R"(
        var held = CreateCamera(Vector3(1.0, 2.0, 3.0), Vector3(0.0, 0.0, 0.0));
        AttachCameraToPedBone(held, Ped.Id(), 21030, 0.0, 0.0, 1.0, true);
        var loose = CreateCamera(Vector3(1.0, 2.0, 3.0), Vector3(0.0, 0.0, 0.0));
        AttachCameraToEntity(loose, Ped.Id(), 0.0, 0.0, 2.0, true);
        DetachCamera(loose);
        Ped.set_bool("calm", IsCameraShaking(held));
        ShakeCamera(held, "HAND_SHAKE", 0.5);
        Ped.set_bool("shaking", IsCameraShaking(held));
        ToggleEntityVisible(Ped.Id(), false);
        Ped.set_float("playerImpact", GetLastImpactPoint(GetPlayerPed()).y);
        Ped.set_float("ownImpact", Ped.GetLastImpactPoint().y);
        Ped.set_float("gameplayY", GetGameplayCameraPosition().y);
        Ped.set_float("gameplayYaw", GetGameplayCameraRotation().z);
        Ped.set_int("held", held);
        Ped.set_int("loose", loose);
     )",
     SetImpactAndGameplayCamera,
     [](Scene& s) {
         const sim::Entity& e = Own(s, Kind::Ped);
         const sim::Camera* held = s.host.cameras().Find(DecorGetInt(e.handle, "held"));
         const sim::Camera* loose = s.host.cameras().Find(DecorGetInt(e.handle, "loose"));
         ASSERT_NE(held, nullptr);
         ASSERT_NE(loose, nullptr);
         // The two cameras differ in their last step: `held` stays on the bone, while `loose` was
         // attached to the ped and then detached, so its 0 comes from DetachCamera having undone
         // an attachment.
         EXPECT_EQ(held->attachedTo, e.handle);
         EXPECT_EQ(held->attachedBone, 21030);
         EXPECT_EQ(loose->attachedTo, 0);
         // The same question is asked before and after ShakeCamera, so an answer that is constant
         // fails one of the two lines.
         EXPECT_FALSE(DecorGetBool(e.handle, "calm"));
         EXPECT_TRUE(DecorGetBool(e.handle, "shaking"));
         EXPECT_FALSE(e.visible);
         EXPECT_FLOAT_EQ(DecorGetFloat(e.handle, "playerImpact"), 7.5f);
         EXPECT_FLOAT_EQ(DecorGetFloat(e.handle, "ownImpact"), 0.0f) << "the ped's own point";
         EXPECT_FLOAT_EQ(DecorGetFloat(e.handle, "gameplayY"), 11.0f);
         EXPECT_FLOAT_EQ(DecorGetFloat(e.handle, "gameplayYaw"), 45.0f);
     }},
    {"wrapper type operations from an object", Kind::Object,
     R"(
        var cam = CreateCamera(Vector3(1.0, 2.0, 3.0), Vector3(0.0, 0.0, 0.0));
        ShakeCamera(cam, "HAND_SHAKE", 0.25);
        Object.set_bool("shaking", IsCameraShaking(cam));
        Object.set_float("playerImpact", GetLastImpactPoint(GetPlayerPed()).y);
        Object.set_float("gameplayY", GetGameplayCameraPosition().y);
        Object.set_float("gameplayYaw", GetGameplayCameraRotation().z);
     )",
     SetImpactAndGameplayCamera,
     [](Scene& s) {
         // Repeats part of the ped's row from an object's script, to show that these functions are
         // bound in the object's context as well and need no Ped there.
         const Handle h = Own(s, Kind::Object).handle;
         EXPECT_TRUE(DecorGetBool(h, "shaking"));
         EXPECT_FLOAT_EQ(DecorGetFloat(h, "playerImpact"), 7.5f);
         EXPECT_FLOAT_EQ(DecorGetFloat(h, "gameplayY"), 11.0f);
         EXPECT_FLOAT_EQ(DecorGetFloat(h, "gameplayYaw"), 45.0f);
     }},
    {"controls, prompts and HUD drawing", Kind::Object,
     R"(
        DrawSubtitle("Howdy", 0.5, 0.5, 0.5, 99);
        DrawRectangle(0.1, 0.1, 0.2, 0.2, 255, 0, 0, 255);
        if (!DoesPromptExist("jump")) { CreatePromptInput("INPUT_JUMP", "Jump", "jump"); }
     )",
     [](Scene&) { PromptList.clear(); },
     [](Scene& s) {
         auto texts = s.host.CurrentFrame().Texts();
         // The subtitle must be the single text of the frame; with none, the index below would be
         // out of range.
         ASSERT_EQ(texts.size(), 1u);
         EXPECT_NE(texts[0].text.find("<font face=\"$body\">"), std::string::npos)
             << "a font outside the table draws in the first font: " << texts[0].text;
         EXPECT_NE(texts[0].text.find("Howdy"), std::string::npos);
         EXPECT_EQ(s.host.CurrentFrame().Rects().size(), 1u);
         // PromptList outlives a scene, so the row empties it first. Otherwise a "jump" prompt
         // left by another test would make the script's DoesPromptExist branch skip the creation.
         ASSERT_EQ(PromptList.size(), 1u);
         EXPECT_EQ(PromptList[0].id, "jump");
     }},
    {"world, time and utilities",
     Kind::Object,
     R"(
        SetTime(8, 30, 0);
        SetMissionFlag(true);
        SetWindSpeed(12.0);
        Log("hello from the barrel");
     )",
     {},
     [](Scene& s) {
         EXPECT_EQ(s.host.world().game.clock.hour, 8);
         EXPECT_EQ(s.host.world().game.clock.minute, 30);
         EXPECT_TRUE(s.host.world().game.missionFlag);
         EXPECT_EQ(s.host.world().game.water.windSpeed, 12.0f);
         // The tag before the message is added by the script's Log function; the script passes the
         // bare words.
         EXPECT_TRUE(Logged(s, "[[Chaiscript]] hello from the barrel"));
     }},
};

// Holds no state: a fresh Scene is built in the test body for each row.
class LibraryScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(LibraryScripts, RunOnAPlacedEntityAndLeaveTheirEffects) {
    const ScriptCase& c = GetParam();
    Scene scene;
    // Calling an empty std::function throws std::bad_function_call, and many rows leave this one
    // empty.
    if (c.before)
        c.before(scene);
    scene.WriteScript("part.chai", c.script);
    scene.AddScripted(c.kind, "part.chai");
    scene.host.RunFrame(); // past the light's gate
    RunEntityScripts();
    // A script that fails stops at the failing statement, so the checks after it would report
    // misleading differences. Stopping here shows the script's own error text instead.
    ASSERT_FALSE(Scene::Failed(c.kind)) << Scene::ErrorText(c.kind);
    c.check(scene);
    // Asked last, so it covers the set-up, the script and the check: no native was called that the
    // simulated game has no handling for.
    EXPECT_TRUE(scene.host.journal().Unhandled().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryGroup, LibraryScripts, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                             // GoogleTest accepts letters, digits and underscores in a parameter's
                             // name, so spaces and commas are dropped: "world, time and utilities"
                             // becomes "worldtimeandutilities". The cast to unsigned char is
                             // needed because isalnum is undefined for negative char values.
                             std::string name;
                             for (char ch : std::string(info.param.group))
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name;
                         });

} // namespace
