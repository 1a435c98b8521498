// Spawning peds, vehicles and objects; clearing areas and the ped pool;
// vehicles and boats. SpawnPed and SpawnVehicle have an object and a ped form.
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/library/SpawningFunctions.h"

void BindSpawningFunctions(BinderTable& t) {
    using C = ScriptContext;
    namespace lib = scriptlib;
    t.Free({C::Object}, "SpawnPed", [] { return chai::fun(&lib::object::SpawnPed); });
    t.Free({C::Ped}, "SpawnPed", [] { return chai::fun(&lib::ped::SpawnPed); });
    t.Free({C::Object}, "SpawnVehicle", [] { return chai::fun(&lib::object::SpawnVehicle); });
    t.Free({C::Ped}, "SpawnVehicle", [] { return chai::fun(&lib::ped::SpawnVehicle); });
    t.Free({C::Object, C::Ped}, "SpawnObject", [] { return chai::fun(&lib::SpawnObject); });
    t.Free({C::Object, C::Ped}, "ClearPedPool", [] { return chai::fun(&lib::ClearPedPool); });
    t.Free({C::Object, C::Ped}, "ClearArea", [] { return chai::fun(&lib::ClearArea); });
    t.Free({C::Object, C::Ped}, "DisableAmbientPedsThisFrame",
           [] { return chai::fun(&lib::DisableAmbientPedsThisFrame); });
    t.Free({C::Object, C::Ped}, "IsAnyPedNearPoint",
           [] { return chai::fun(&lib::IsAnyPedNearPoint); });
    t.Free({C::Object, C::Ped}, "GetGroundZForCoord",
           [] { return chai::fun(&lib::GetGroundZForCoord); });
    t.Free({C::Object, C::Ped}, "WrapPedToVehicle",
           [] { return chai::fun(&lib::WrapPedToVehicle); });
    t.Free({C::Object, C::Ped}, "TaskBoatGoTo", [] { return chai::fun(&lib::TaskBoatGoTo); });
    t.Free({C::Object, C::Ped}, "VehicleHorn", [] { return chai::fun(&lib::VehicleHorn); });
    t.Free({C::Ped}, "SetVehicleForwardSpeed",
           [] { return chai::fun(&lib::SetVehicleForwardSpeed); });
    t.Free({C::Object, C::Ped}, "SetBoatAnchor", [] { return chai::fun(&lib::SetBoatAnchor); });
}
