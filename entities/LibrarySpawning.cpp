// Spawning peds, vehicles and objects; clearing areas and the ped pool;
// vehicles and boats. SpawnPed and SpawnVehicle have an object and a ped form.
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/library/SpawningFunctions.h"
#include "host/ScriptSpawningNatives.h"

void BindSpawningFunctions(BinderTable& t) {
    using C = ScriptContext;
    namespace lib = scriptlib;
    t.Forms("SpawnPed", {{C::Object, BinderOf(&lib::object::SpawnPed)},
                         {C::Ped, BinderOf(&lib::ped::SpawnPed)}});
    t.Forms("SpawnVehicle", {{C::Object, BinderOf(&lib::object::SpawnVehicle)},
                             {C::Ped, BinderOf(&lib::ped::SpawnVehicle)}});
    t.Free("SpawnObject", &lib::SpawnObject);
    t.Free("ClearPedPool", &lib::ClearPedPool);
    t.Free("ClearArea", &lib::ClearArea);
    t.Free("DisableAmbientPedsThisFrame", &lib::DisableAmbientPedsThisFrame);
    t.Free("IsAnyPedNearPoint", &lib::IsAnyPedNearPoint);
    t.Free("GetGroundZForCoord", &lib::GetGroundZForCoord);
    t.Free("WrapPedToVehicle", &game::spawning::SetPedIntoVehicle);
    t.Free("TaskBoatGoTo", &lib::TaskBoatGoTo);
    t.Free("VehicleHorn", &game::spawning::StartVehicleHorn);
    t.Free("SetVehicleForwardSpeed", &game::spawning::SetVehicleSpeedForward);
    t.Free("SetBoatAnchor", &game::spawning::SetBoatAnchored);
}
