// The game wrappers that fill in arguments of their own: each sends its hash
// with the slots the editor's calls have always sent (the fixed values in
// place, the caller's values where the caller gives them).
#include "host/CameraNatives.h"
#include "host/ControlNatives.h"
#include "host/DecoratorNatives.h"
#include "host/EntityNatives.h"
#include "host/HudNatives.h"
#include "host/MapNatives.h"
#include "host/NetworkNatives.h"
#include "host/ObjectNatives.h"
#include "host/PedGroupNatives.h"
#include "host/PedNatives.h"
#include "host/PlayerNatives.h"
#include "host/StreamingNatives.h"
#include "host/WorldNatives.h"
#include "sim/Host.h"
#include "tests/host/JournalMatch.h"
#include "tests/host/WrapperCases.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::FloatSlot;

using testing_support::ExpectWrapperCalls;
using testing_support::U;
using testing_support::WrapperCase;

TEST(GameWrappers, PedsSendTheirFixedArguments) {
    const std::uint64_t half = FloatSlot(0.5f), one = FloatSlot(1.0f);
    ExpectWrapperCalls({
        {"GiveWeaponToPed",
         [] { game::ped::GiveWeaponToPed(5, -7, 100, 9); },
         0x5E3BDDBCB83F3D84,
         {5, U(-7), 100, 1, 0, 9, 0, half, one, 0, 0, 0, 0},
         {}},
        {"HasPedGotWeapon",
         [] { game::ped::HasPedGotWeapon(5, -7); },
         0x8DECB02F88F428BC,
         {5, U(-7), 0, 0},
         {}},
        {"SetPedCurrentWeaponVisible",
         [] { game::ped::SetPedCurrentWeaponVisible(5, true); },
         0x0725A4CCFDED9A70,
         {5, 1, 0, 0, 0},
         {}},
        {"UpdatePedVariation",
         [] { game::ped::UpdatePedVariation(5, false, false); },
         0xCC8CA3E88256E58F,
         {5, 0, 1, 1, 1, 0},
         {}},
        {"ApplyShopItemToPed",
         [] { game::ped::ApplyShopItemToPed(5, -7, true, false); },
         0xD3A7B003ED343FD9,
         {5, U(-7), 1, 0, 0},
         {}},
        {"RemoveTagFromMetaPed",
         [] { game::ped::RemoveTagFromMetaPed(5, -7, 1); },
         0xD710A5007C2AC539,
         {5, U(-7), 1},
         {}},
        {"ClearPedTasksImmediately",
         [] { game::ped::ClearPedTasksImmediately(5, false, true); },
         0xAAA34F8A7CB32098,
         {5, 0, 1},
         {}},
        {"ClearPedDamageDecalByZone",
         [] { game::ped::ClearPedDamageDecalByZone(5, 10, "ALL"); },
         0x523C79AEEFCC4A2A,
         {5, 10, 0},
         {2}},
        {"StopAnimPlayback",
         [] { game::ped::StopAnimPlayback(5); },
         0xEE08C992D238C5D1,
         {5, 0, 0},
         {}},
        {"RemovePedFromMount",
         [] { game::ped::RemovePedFromMount(5); },
         0x5337B721C51883A9,
         {5, 1, 1},
         {}},
        {"SetPedBlackboardHash",
         [] { game::ped::SetPedBlackboardHash(5, "BodyPartChained", "Legs", -1); },
         0xA762C9D6CF165E0D,
         {5, 0, 0, U(-1)},
         {1, 2}},
        {"SetPedHandcuffed",
         [] { game::map::SetPedHandcuffed(5, false); },
         0xDF1AF8B5D56542FA,
         {5, 0, 0},
         {}},
        {"SetPedAsGroupLeader",
         [] { game::ped::SetPedAsGroupLeader(5, 3); },
         0x2A7819605465FBCE,
         {5, 3, 0},
         {}},
        {"SetRelationshipBetweenGroups",
         [] { game::ped::SetRelationshipBetweenGroups(2, 11, 12); },
         0xBF25EB89375A37AD,
         {2, 11, 12},
         {}},
        {"SetPedCanBeTargettedByPlayer",
         [] { game::ped::SetPedCanBeTargettedByPlayer(5, 0, true); },
         0x66B57B72E0836A76,
         {5, 0, 1},
         {}},
        {"TaskCombatHatedTargetsAroundPed",
         [] { game::ped::TaskCombatHatedTargetsAroundPed(5, 100.0f); },
         0x7BF835BB9E2698C8,
         {5, FloatSlot(100.0f), 0, 0},
         {}},
    });
}

TEST(GameWrappers, PlayerWorldAndStreamingSendTheirFixedArguments) {
    const std::uint64_t f1 = FloatSlot(1.0f), f2 = FloatSlot(2.0f), f3 = FloatSlot(3.0f);
    ExpectWrapperCalls({
        {"SpecialAbilityStartRestore",
         [] { game::player::SpecialAbilityStartRestore(4); },
         0x1D77B47AFA584E90,
         {4, U(-1), 0},
         {}},
        {"RestorePlayerStamina",
         [] { game::player::RestorePlayerStamina(4, 100.0f); },
         0xC41F4B6E23FE6A4A,
         {4, FloatSlot(100.0f)},
         {}},
        {"GetEntityMaxHealth",
         [] { game::entity::GetEntityMaxHealth(5); },
         0x15D757606D170C3C,
         {5, 0},
         {}},
        {"AttachEntitiesToRope",
         [] { game::entity::AttachEntitiesToRope(8, 5, 6, 0.25f, 55120, 43312); },
         0x3D95EC8B6D940AC3,
         {8,
          5,
          6,
          FloatSlot(0.3f),
          0,
          FloatSlot(0.1f),
          FloatSlot(0.3f),
          0,
          FloatSlot(-0.1f),
          FloatSlot(0.25f),
          0,
          0,
          0,
          0,
          0,
          55120,
          43312,
          0,
          0,
          1,
          1},
         {}},
        {"GetClosestObjectOfModel",
         [] { game::entity::GetClosestObjectOfModel(1, 2, 3, 2.5f, 9); },
         0xE143FA2249364369,
         {f1, f2, f3, FloatSlot(2.5f), 9, 0, 0, 0},
         {}},
        {"DisableControlAction",
         [] { game::control::DisableControlAction(-5); },
         0xFE99B66D079CF6BC,
         {0, U(-5), 1},
         {}},
        {"GetCamRot", [] { game::camera::GetCamRot(7, 0); }, 0x9BF96B57254E7889, {7, 0}, {}},
        {"GetScenarioPointHeading",
         [] { game::world::GetScenarioPointHeading(6); },
         0xB93EA7184BAA85C3,
         {6, 1},
         {}},
        {"RemoveParticleFx",
         [] { game::world::RemoveParticleFx(6); },
         0x459598F579C98929,
         {6, 0},
         {}},
        {"DrawLightWithRange",
         [] { game::world::DrawLightWithRange(1, 2, 3, 10, 20, 30, 4.0f, 5.0f); },
         0xD2D9E04C0DF927F4,
         {f1, f2, f3, 10, 20, 30, FloatSlot(4.0f), FloatSlot(5.0f)},
         {}},
        {"RequestModel",
         [] { game::streaming::RequestModel(-9); },
         0xFA28FE3A6246FC30,
         {U(-9), 0},
         {}},
        {"RequestScenarioType",
         [] { game::streaming::RequestScenarioType(-9); },
         0x19A6BE7D9C6884D3,
         {U(-9), 0, 0, 0},
         {}},
        {"HasScenarioTypeLoaded",
         [] { game::streaming::HasScenarioTypeLoaded(-9); },
         0x9427C94D2E4094A4,
         {U(-9), 1},
         {}},
        {"RequestStreamedTextureDict",
         [] { game::streaming::RequestStreamedTextureDict("commonmenu"); },
         0xC1BA29DF5631B0F8,
         {0, 0},
         {0}},
        {"DecorSetInt",
         [] { game::decorator::DecorSetInt(5, "name", -3); },
         0xE88F4D7F52A6090F,
         {5, 0, U(-3)},
         {1}},
        {"SetNetworkIdExistsOnAllMachines",
         [] { game::network::SetNetworkIdExistsOnAllMachines(12, true); },
         0xE05E81A888FA63C8,
         {12, 1},
         {}},
        {"SetObjectTintIndex",
         [] { game::object::SetObjectTintIndex(5, 3); },
         0x971DA0055324D033,
         {5, 3},
         {}},
    });
}

} // namespace
