#include "entities/PickupObject.h"

#include "entities/ScriptSupport.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/NativeInvoke.h"

using native::Invoke;

namespace {
constexpr std::uint32_t kPickupModelPollMs = 5;

void LogUnknownModel(GameHash model, GameHash pickup) {
    Logger& log = Logger::Get();
    const auto m = static_cast<std::uint32_t>(model);
    Logger::Write(log, Error, "----------------------------[Error]----------------------------");
    Logger::Write(log, Error, "| The pickup model cant be requested!", m);
    Logger::Write(log, Error, "| ModelHash:", m);
    Logger::Write(log, Error, "| PickupHash:", static_cast<std::uint32_t>(pickup));
    Logger::Write(log, Error, "---------------------------------------------------------------");
}
} // namespace

PickupObject::PickupObject(GameHash pickupHash, GameHash modelHash, const Vector3& position_,
                           const Vector3& rotation_)
    : PickupHash(pickupHash), ModelHash(modelHash), position(position_), rotation(rotation_),
      createFlags(1) {
    // A model that never loads is given up after a bound (logged there); the
    // pickup is created all the same.
    if (LoadModel(ModelHash, kPickupModelPollMs) == LoadResult::Missing)
        LogUnknownModel(ModelHash, PickupHash);
    handle = Invoke<Handle>(0x673966A0C0FD7171, PickupHash, position.x, position.y,
                            position.z + 0.5f, 0, createFlags, ModelHash, 1, 0, 0, 0);
}

void PickupObject::SetPosition(const Vector3& where) {
    position = where;
    SetEntityPosition(handle, where.x, where.y, where.z, 1, 1, 1);
}

void PickupObject::SetBlip(GameHash style) {
    Invoke(0xF2C3C9DA47AAA54A, &blip);
    if (BlipType == 0)
        return;
    blip = Invoke<Handle>(0x23F74C2FDA6E7C61, style, handle);
}
