// Native invocation: the slot rules, the 24-byte vector results, and the
// hashes and argument orders of the typed wrappers.
#include "host/CameraNatives.h"
#include "host/ControlNatives.h"
#include "host/EntityNatives.h"
#include "host/HudNatives.h"
#include "host/NativeInvoke.h"
#include "host/PedNatives.h"
#include "host/ScriptThread.h"
#include "host/WorldNatives.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "tests/host/JournalMatch.h"
#include "tests/host/WrapperCases.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using testing_support::FloatSlot;

TEST(NativeSlots, PushRules) {
    sim::Host host;
    host.AllowUnhandledNatives(); // 0x77 is no native of the game
    int local = 0;
    native::Invoke(0x77, -1, 1.0f, true, false, static_cast<std::uint32_t>(0xAF494357u),
                   static_cast<std::int16_t>(-2), &local, "text");
    const auto& args = host.journal().Entries().back().args;
    ASSERT_EQ(args.size(), 8u);
    EXPECT_EQ(args[0], 0x00000000FFFFFFFFull);
    EXPECT_EQ(args[1], 0x000000003F800000ull);
    EXPECT_EQ(args[2], 1u);
    EXPECT_EQ(args[3], 0u);
    EXPECT_EQ(args[4], 0xAF494357ull);
    EXPECT_EQ(args[5], 0x00000000FFFFFFFEull);
    EXPECT_EQ(args[6], reinterpret_cast<std::uint64_t>(&local));
    EXPECT_STREQ(reinterpret_cast<const char*>(args[7]), "text");
}

TEST(NativeSlots, OnlyValuesOfAtMost64BitsFitASlot) {
    EXPECT_TRUE(native::kFitsSlot<int>);
    EXPECT_TRUE(native::kFitsSlot<float>);
    EXPECT_TRUE(native::kFitsSlot<const char*>);
    EXPECT_TRUE(native::kFitsSlot<Vector3*>);
    EXPECT_FALSE(native::kFitsSlot<Vector3>);
}

TEST(NativeResults, VectorIsCopiedFromBytes0_8_16) {
    sim::Host host;
    host.natives().Set(0x99, [](sim::NativeContext& c) {
        std::uint64_t* area = c.result.Data();
        // The upper halves carry nothing the reader may take.
        area[0] = 0xAAAAAAAA00000000ull | FloatSlot(1.5f);
        area[1] = 0xBBBBBBBB00000000ull | FloatSlot(-2.0f);
        area[2] = 0xCCCCCCCC00000000ull | FloatSlot(3.25f);
    });
    Vector3 v = native::Invoke<Vector3>(0x99);
    EXPECT_FLOAT_EQ(v.x, 1.5f);
    EXPECT_FLOAT_EQ(v.y, -2.0f);
    EXPECT_FLOAT_EQ(v.z, 3.25f);
}

TEST(NativeResults, ScalarsReadTheFirstFourBytes) {
    sim::Host host;
    host.natives().Set(0x98, [](sim::NativeContext& c) {
        c.result.Data()[0] = 0xFFFFFFFF00000000ull; // only upper bytes set
    });
    EXPECT_FALSE(native::Invoke<bool>(0x98));
    EXPECT_EQ(native::Invoke<int>(0x98), 0);
    host.natives().Set(0x97, [](sim::NativeContext& c) { c.result.SetInt(-12); });
    EXPECT_EQ(native::Invoke<std::int32_t>(0x97), -12);
    EXPECT_TRUE(native::Invoke<bool>(0x97));
}

using testing_support::ExpectWrapperCalls;
using testing_support::U;
using testing_support::WrapperCase;

TEST(Wrappers, HashesAndArgumentOrders) {
    const std::uint64_t f1 = FloatSlot(1.0f), f2 = FloatSlot(2.0f), f3 = FloatSlot(3.0f);
    Handle h = 0;
    float sx = 0, sy = 0;
    std::vector<WrapperCase> cases = {
        {"GetEntityPosition",
         [] { game::entity::GetEntityPosition(5, 1, 0); },
         0xA86D5F069399F44D,
         {5, 1, 0},
         {}},
        {"QueryEntityAtCoords",
         [] { game::entity::QueryEntityAtCoords(5, 1, 2, 3); },
         0x296DEBC84474B375,
         {5, f1, f2, f3, 1, 0},
         {}},
        {"GetEntityRotation",
         [] { game::entity::GetEntityRotation(5); },
         0xE09CAF86C32CB48F,
         {5, 0},
         {}},
        {"DeleteGameEntity",
         [&] { game::entity::DeleteGameEntity(&h); },
         0x4CD38C78BD19A497,
         {0},
         {0}},
        {"SetEntityPosition",
         [] { game::entity::SetEntityPosition(5, 1, 2, 3, 1, 1, 1); },
         0x06843DA7060A026B,
         {5, f1, f2, f3, 1, 1, 1, 0},
         {}},
        {"SetEntityRotation",
         [] { game::entity::SetEntityRotation(5, 1, 2, 3); },
         0x9CC8314DFEDE441E,
         {5, f1, f2, f3, 0, 0},
         {}},
        {"SetEntityHealth",
         [] { game::entity::SetEntityHealth(0, 7); },
         0xAC2767ED8BDFAB15,
         {0, 7, 0},
         {}},
        {"CreatePedAt",
         [] { game::ped::CreatePedAt(-9, 1, 2, 3, 1, 1, 0, 0); },
         0xD49F9B0955C367DE,
         {U(-9), f1, f2, f3, FloatSlot(0.0f), 1, 1, 0, 0},
         {}},
        {"RefreshPedOutfit",
         [] { game::ped::RefreshPedOutfit(5); },
         0xCC8CA3E88256E58F,
         {5, 1, 1, 1, 1, 1},
         {}},
        {"CreateVehicleAt",
         [] { game::world::CreateVehicleAt(9, 1, 2, 3, 90, 1, 1); },
         0xAF35D0D2583051B0,
         {9, f1, f2, f3, FloatSlot(90.0f), 1, 1, 0, 0},
         {}},
        {"GetClosestObjectOfModel",
         [] { game::entity::GetClosestObjectOfModel(1, 2, 3, 1.5f, 9); },
         0xE143FA2249364369,
         {f1, f2, f3, FloatSlot(1.5f), 9, 0, 0, 0},
         {}},
        {"CreateObjectAt",
         [] { game::entity::CreateObjectAt(9, 1, 2, 3); },
         0x509D5878EB39E842,
         {9, f1, f2, f3, 0, 0, 1, 0, 0},
         {}},
        {"TaskUseNearestScenario",
         [] { game::ped::TaskUseNearestScenario(5, 1, 2, 3); },
         0x322BFDEA666E2B0E,
         {5, f1, f2, f3, FloatSlot(150.0f), 0xFFFFFFFF, 0, 0, 0, 0},
         {}},
        {"StartPedWander",
         [] { game::ped::StartPedWander(5); },
         0xBB9CE077274F6A1B,
         {5, FloatSlot(40000.0f), 0},
         {}},
        {"StartPedAnimation",
         [] { game::ped::StartPedAnimation(5, "d", "a", 31); },
         0xEA47FE3719165B94,
         {5, 0, 0, FloatSlot(8.0f), f1, 31, 0, 0, 0, 0, 0, 0, 0},
         {1, 2}},
        {"TaskScenarioInPlace",
         [] { game::ped::TaskScenarioInPlace(5, 9); },
         0x524B54361229154F,
         {5, 9, 0xFFFFFFFF, 1, 1, f1, 0},
         {}},
        {"DistanceBetweenCoords",
         [] { game::world::DistanceBetweenCoords(1, 2, 3, 3, 2, 1); },
         0x0BE7F4E3CDBAFB28,
         {f1, f2, f3, f3, f2, f1, 1},
         {}},
        {"GivePedWeapon",
         [] { game::ped::GivePedWeapon(5, 9); },
         0xB282DC6EBD803C75,
         {5, 9, 100, 1, 0x2CD419DC},
         {}},
        {"SetPedCurrentWeapon",
         [] { game::ped::SetPedCurrentWeapon(5, 9); },
         0xADF692B254977C0C,
         {5, 9, 1, 0, 0, 0},
         {}},
        {"MakeLiteralString",
         [] { game::hud::MakeLiteralString("x"); },
         0xFA925AC00EB830B9,
         {10, 0, 0},
         {1, 2}},
        {"MakeColourString",
         [] { game::hud::MakeColourString("x"); },
         0xFA925AC00EB830B9,
         {42, 0, 0, 0},
         {1, 3}},
        {"PlayFrontendSound",
         [] { game::hud::PlayFrontendSound("s", "set", 0); },
         0x67C540AA08E4A6F5,
         {0, 0, 0, 0},
         {0, 1}},
        {"SetCameraTransformAndFov",
         [] { game::camera::SetCameraTransformAndFov(7, 1, 2, 3, 10, 20, 50); },
         0xA47BBFFFB83D4D0A,
         {7, f1, f2, f3, FloatSlot(10.0f), FloatSlot(0.0f), FloatSlot(20.0f), FloatSlot(50.0f), 0,
          1, 1, 2, 0, 0},
         {}},
        {"DrawWorldMarker",
         [] { game::hud::DrawWorldMarker(3, 1, 2, 3, 2.0f, 10, 20, 30, 1); },
         0x2A32FAA57B937173,
         {3,   f1, f2, f3, f2, 0, 0, 0, 0, 0, f1, f1, FloatSlot(0.9f),
          255, 10, 20, 30, 0,  0, 2, 1, 0, 0, 0},
         {}},
        {"DrawScreenRect",
         [] { game::hud::DrawScreenRect(0.1f, 0.2f, 0.3f, 0.4f, 1, 2, 3, 4); },
         0x405224591DF02025,
         {FloatSlot(0.1f), FloatSlot(0.2f), FloatSlot(0.3f), FloatSlot(0.4f), 1, 2, 3, 4, 0, 0},
         {}},
        {"DrawSprite",
         [] { game::hud::DrawSprite("d", "t", 0.1f, 0.2f, 0.3f, 0.4f, 5, 1, 2, 3, 4); },
         0xC9884ECADE94CB34,
         {0, 0, FloatSlot(0.1f), FloatSlot(0.2f), FloatSlot(0.3f), FloatSlot(0.4f), FloatSlot(5.0f),
          1, 2, 3, 4, 0},
         {0, 1}},
        {"WorldToScreen",
         [&] { game::hud::WorldToScreen(1, 2, 3, &sx, &sy); },
         0xCB50D7AFCC8B0EC6,
         {f1, f2, f3, 0, 0},
         {3, 4}},
        {"IsGameControlJustPressed",
         [] { game::control::IsGameControlJustPressed(-5); },
         0x580417101DDB492F,
         {0, U(-5)},
         {}},
        {"StartRayProbe",
         [] { game::control::StartRayProbe(1, 2, 3, 3, 2, 1, -1, 8); },
         0x377906D8A31E5586,
         {f1, f2, f3, f3, f2, f1, 0xFFFFFFFF, 8, 1},
         {}},
        {"SetWeatherType",
         [] { game::world::SetWeatherType(-3); },
         0x59174F1AFE095B5A,
         {U(-3), 1, 1, 0, FloatSlot(0.0f), 0},
         {}},
        {"PauseGameClock", [] { game::world::PauseGameClock(); }, 0x4D1A590C92BF377E, {1, 0}, {}},
        {"FadeInScreen", [] { game::world::FadeInScreen(); }, 0x6A053CF596F67DF7, {2000}, {}},
        {"CreateExplosion",
         [] { game::world::CreateExplosion(1, 2, 3, 4); },
         0x7D6F58F69DA92530,
         {f1, f2, f3, 4, FloatSlot(10.0f), 1, 0, FloatSlot(0.0f)},
         {}},
        {"StartLoopedParticleEffect",
         [] { game::world::StartLoopedParticleEffect("fx", 1, 2, 3, 1, 2, 3, 1); },
         0xBA32867E86125D3A,
         {0, f1, f2, f3, f1, f2, f3, f1, 0, 0, 0, 0},
         {0}},
        {"CreateScenarioPointAtCoords",
         [] { game::world::CreateScenarioPointAtCoords(1, 2, 3); },
         0x94B745CE41DB58A1,
         {0xAF494357, f1, f2, f3, FloatSlot(0.0f), 0, 0, 0},
         {}},
    };
    ExpectWrapperCalls(cases);
}

TEST(Wrappers, HashStringMatchesTheGame) {
    sim::Host host;
    EXPECT_EQ(game::world::HashString("DEFAULT_SCRIPTED_CAMERA"), 26379945);
    EXPECT_EQ(game::world::HashString("INPUT_JUMP"),
              static_cast<GameHash>(sim::Joaat("input_jump")));
}

TEST(Wrappers, DeleteThroughTheHandleAddressClearsTheCallersVariable) {
    sim::Host host;
    Handle object = host.world().CreateEntity(sim::EntityKind::Object, 1, {});
    EXPECT_TRUE(game::entity::EntityExists(object));
    game::entity::DeleteGameEntity(&object);
    EXPECT_EQ(object, 0);
}

} // namespace

namespace {

TEST(UnhandledNatives, AHostThatSawOneFailsTheTestUnlessTheTestAllowsIt) {
    EXPECT_NONFATAL_FAILURE(
        {
            sim::Host host;
            native::Invoke(0x77);
            native::Invoke(0x78, 1);
        },
        "0x77 (first on frame 0)\n  0x78");
    {
        sim::Host host;
        host.AllowUnhandledNatives();
        native::Invoke(0x77);
    }
    {
        sim::Host host;
        native::Invoke(0xA3120A1385F17FF7); // handled: trains removed
    }
}

} // namespace

// A task may run on the script thread itself (for a run that waits for it):
// natives are refused inside the task's marks, nested ones too, and allowed
// again once the outermost has ended.
TEST(ScriptThread, NativesAreRefusedWhileATaskRunsOnTheThreadAndOnlyThen) {
    const auto refused = [] {
        try {
            native::RequireScriptThread(std::uint64_t{0x1234});
        } catch (const native::OffScriptThread&) {
            return true;
        }
        return false;
    };
    EXPECT_FALSE(refused());
    native::EnterTask();
    EXPECT_TRUE(refused());
    native::EnterTask();
    native::LeaveTask();
    EXPECT_TRUE(refused()) << "an inner task's end let natives through in the outer task";
    native::LeaveTask();
    EXPECT_FALSE(refused());
}
