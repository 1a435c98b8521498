#include "editor/AmbientPeds.h"

#include "entities/pPed.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/PedNatives.h"
#include "host/ScriptEntityNatives.h"
#include "host/ScriptSpawningNatives.h"
#include "host/WorldNatives.h"
#include "platform/Hook.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kPedPoolSize = 1024;

bool IsPlacedPed(Handle ped) {
    return std::any_of(PlacedPeds.begin(), PlacedPeds.end(),
                       [&](const pPed& placed) { return placed.handle == ped; });
}

} // namespace

void ClearAmbientPedPool() {
    std::array<int, kPedPoolSize> peds{};
    const int found = std::clamp(worldGetAllPeds(peds.data(), kPedPoolSize), 0, kPedPoolSize);
    Logger::Write(Logger::Get(), Note, "Clearing ped pool... found:", found);
    const Handle player = game::entity::GetPlayerPedHandle();
    const Handle mount =
        game::spawning::PedIsOnMount(player) ? game::spawning::PedMount(player) : 0;
    for (int i = 0; i < found; ++i) {
        Handle ped = peds[static_cast<std::size_t>(i)];
        if (ped == 0 || ped == player || ped == mount || IsPlacedPed(ped))
            continue;
        if (!game::entity::EntityBelongsToScript(ped))
            game::entity::SetEntityScriptOwned(ped, 1, 1);
        game::ped::DeletePedEntity(&ped);
        if (game::entity::EntityExists(ped))
            game::entity::DeleteGameEntity(&ped);
    }
}
