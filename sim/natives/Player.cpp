// The local player: health, death, gangs, wanted level, money, damage,
// missions, aiming and targets, noise, cover, firing, control and the
// player's model.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace sim {
namespace {

PlayerState& Player(NativeContext& c) {
    return c.host.world().game.player;
}

// Natives that take the player's id first act only on the local player.
bool IsLocal(NativeContext& c) {
    return c.args.Int(0) == c.host.world().PlayerId();
}

std::int32_t ClampToInt(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void RegisterPlayerNatives(NativeTable& t) {
    t.Set(0x2E9C3FCB6798F397,
          [](NativeContext& c) { c.result.SetBool(IsLocal(c) && Player(c).dead); });
    t.Set(0x0317C947D062854E, [](NativeContext& c) {
        if (IsLocal(c))
            c.result.SetFloat(Player(c).health);
    });
    t.Set(0xC7FE774412046825, [](NativeContext& c) {
        if (IsLocal(c))
            Player(c).hassledByGangs = c.args.Bool(1);
    });
    t.Set(0x384D4765395E006C, [](NativeContext& c) {
        if (IsLocal(c))
            Player(c).wantedLevel = c.args.Int(1);
    });
    t.Set(0x4E4B996C928C7AA6, [](NativeContext& c) {
        if (IsLocal(c))
            Player(c).wantedLevel = 0;
    });

    // Money, in cents: the balance, an increment (with its reason) and a
    // decrement that the balance must cover.
    t.Set(0x0C02DABFA3B98176, [](NativeContext& c) { c.result.SetInt(Player(c).money); });
    // The balance stays within an int: sums beyond it stop at its ends.
    t.Set(0xBC3422DC91667621, [](NativeContext& c) {
        Player(c).money = ClampToInt(std::int64_t{Player(c).money} + c.args.Int(0));
        c.result.SetBool(true);
    });
    t.Set(0x466BC8769CF26A7A, [](NativeContext& c) {
        const std::int64_t amount = c.args.Int(0);
        if (amount > Player(c).money)
            return;
        Player(c).money = ClampToInt(Player(c).money - amount);
        c.result.SetBool(true);
    });

    t.Set(0xDA4A4B9B96E20092,
          [](NativeContext& c) { c.result.SetBool(IsLocal(c) && Player(c).damagedAnyPed); });
    t.Set(0x270B63A641BE32F2, [](NativeContext& c) {
        if (IsLocal(c))
            Player(c).damagedAnyPed = false;
    });
    t.Set(0x2DF170B1185AF777,
          [](NativeContext& c) { c.result.SetBool(IsLocal(c) && Player(c).canStartMission); });

    // Aiming: the free-aim entity is written only when there is one; the
    // target is written whatever the result says.
    t.Set(0xA6817C110B830EAD, [](NativeContext& c) {
        if (!IsLocal(c) || Player(c).freeAimEntity == 0)
            return;
        WriteIntOut(c.args.Pointer<void>(1), Player(c).freeAimEntity);
        c.result.SetBool(true);
    });
    t.Set(0xAE663DDD99C8A670, [](NativeContext& c) {
        if (!IsLocal(c))
            return;
        WriteIntOut(c.args.Pointer<void>(1), Player(c).targetEntity);
        c.result.SetBool(Player(c).targetLocked);
    });
    t.Set(0x27F89FDC16688A7A, [](NativeContext& c) {
        c.result.SetBool(IsLocal(c) && Player(c).targetLocked &&
                         Player(c).targetEntity == c.args.Int(1));
    });
    t.Set(0x936F967D4BE1CE9D,
          [](NativeContext& c) { c.result.SetBool(IsLocal(c) && Player(c).freeAiming); });
    t.Set(0x8C67C11C68713D25, [](NativeContext& c) {
        c.result.SetBool(IsLocal(c) && Player(c).aimingAt != 0 &&
                         Player(c).aimingAt == c.args.Int(1));
    });

    t.Set(0xD7ECC25E176ECBA5, [](NativeContext& c) {
        if (IsLocal(c))
            c.result.SetFloat(Player(c).stealthNoise);
    });
    t.Set(0xB5EC6BDAEBCA454C, [](NativeContext& c) {
        if (IsLocal(c))
            Player(c).noiseMultiplier = c.args.Float(1);
    });
    t.Set(0x5EDA520F7A3BAF4E, [](NativeContext& c) {
        if (IsLocal(c))
            Player(c).canUseCover = c.args.Bool(1);
    });
    t.Set(0x2970929FD5F9FC89, [](NativeContext& c) {
        if (IsLocal(c))
            Player(c).firingDisabled = c.args.Bool(1);
    });
    t.Set(0x4D51E59243281D80, [](NativeContext& c) {
        if (IsLocal(c))
            Player(c).controlActive = c.args.Bool(1);
    });
    // An operation on the player's ped with nothing to show in the world;
    // the journal records the call.
    t.Set(0xF0FBF193F1F5C0EA, [](NativeContext&) {});

    // The player's model: the ped takes a loaded model unless the test says
    // it does not; the two follow-up calls are counted on the ped.
    t.Set(0xED40380076A31506, [](NativeContext& c) {
        if (!IsLocal(c))
            return;
        ++Player(c).modelSets;
        std::uint32_t model = c.args.UInt(1);
        Entity* ped = c.host.world().Find(c.host.world().PlayerPed());
        if (ped != nullptr && Player(c).modelChangeTakes &&
            c.host.streaming().IsLoaded(model, c.host.Now()))
            ped->model = model;
    });
    t.Set(0x283978A15512B2FE, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0)))
            ++e->condition.outfitVariations;
    });
    t.Set(0xC8A9481A01E63C28, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0)))
            ++e->condition.modelChangesApplied;
    });
    // The player's name, for the player id given as a float.
    t.Set(0x7124FD9AC0E01BA0, [](NativeContext& c) {
        if (static_cast<std::int32_t>(c.args.Float(0)) == c.host.world().PlayerId())
            c.result.SetText(c.host.texts().Make(c.host.world().game.player.name));
    });

    t.Set(0xABC532F9098BFD9D,
          [](NativeContext& c) { c.result.SetInt(c.host.world().game.player.wantedLevel); });
}

} // namespace sim
