// World, time, weather, fire, scenario points, game scripts, the mission
// flag and utilities.
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/library/WorldFunctions.h"

void BindWorldFunctions(BinderTable& t) {
    using C = ScriptContext;
    t.Free({C::Object, C::Ped}, "SetTime", [] { return chai::fun(&scriptlib::SetTime); });
    t.Free({C::Object, C::Ped}, "SetDate", [] { return chai::fun(&scriptlib::SetDate); });
    t.Free({C::Object, C::Ped}, "GetTimeHour", [] { return chai::fun(&scriptlib::GetTimeHour); });
    t.Free({C::Object, C::Ped}, "GetTimeMinute",
           [] { return chai::fun(&scriptlib::GetTimeMinute); });
    t.Free({C::Object, C::Ped}, "GetTimeSecond",
           [] { return chai::fun(&scriptlib::GetTimeSecond); });
    t.Free({C::Object, C::Ped}, "GetYear", [] { return chai::fun(&scriptlib::GetYear); });
    t.Free({C::Object, C::Ped}, "SetTimeScale", [] { return chai::fun(&scriptlib::SetTimeScale); });
    t.Free({C::Object, C::Ped, C::Light}, "GetWindSpeed",
           [] { return chai::fun(&scriptlib::GetWindSpeed); });
    t.Free({C::Object, C::Ped, C::Light}, "SetWindSpeed",
           [] { return chai::fun(&scriptlib::SetWindSpeed); });
    t.Free({C::Object, C::Ped, C::Light}, "SetWindDirection",
           [] { return chai::fun(&scriptlib::SetWindDirection); });
    t.Free({C::Object, C::Ped, C::Light}, "SetGuarmaHorizon",
           [] { return chai::fun(&scriptlib::SetGuarmaHorizon); });
    t.Free({C::Object, C::Ped}, "SetWaves", [] { return chai::fun(&scriptlib::SetWaves); });
    t.Free({C::Object}, "SetWorldWater", [] { return chai::fun(&scriptlib::SetWorldWater); });
    t.Free({C::Object, C::Ped, C::Light}, "Explosion",
           [] { return chai::fun(&scriptlib::Explosion); });
    t.Free({C::Object, C::Ped}, "StartFireAtPosition",
           [] { return chai::fun(&scriptlib::StartFireAtPosition); });
    t.Free({C::Object, C::Ped}, "StopFireInRange",
           [] { return chai::fun(&scriptlib::StopFireInRange); });
    t.Free({C::Object, C::Ped}, "IsBulletInArea",
           [] { return chai::fun(&scriptlib::IsBulletInArea); });
    t.Free({C::Object, C::Ped}, "CreateScenarioPoint",
           [] { return chai::fun(&scriptlib::CreateScenarioPoint); });
    t.Free({C::Object, C::Ped}, "CreateScenarioPointAttachedToEntity",
           [] { return chai::fun(&scriptlib::CreateScenarioPointAttachedToEntity); });
    t.Free({C::Object, C::Ped}, "SetScenarioPointFlag",
           [] { return chai::fun(&scriptlib::SetScenarioPointFlag); });
    t.Free({C::Object, C::Ped}, "GetClosestScenarioPoint",
           [] { return chai::fun(&scriptlib::GetClosestScenarioPoint); });
    t.Free({C::Object, C::Ped}, "GetScenarioPointCoord",
           [] { return chai::fun(&scriptlib::GetScenarioPointCoord); });
    t.Free({C::Object, C::Ped}, "RequestScript",
           [] { return chai::fun(&scriptlib::RequestScript); });
    t.Free({C::Object, C::Ped}, "StartScript", [] { return chai::fun(&scriptlib::StartScript); });
    t.Free({C::Object, C::Ped}, "SetMissionFlag",
           [] { return chai::fun(&scriptlib::SetMissionFlag); });
    t.Free({C::Object, C::Ped}, "GetMissionFlag",
           [] { return chai::fun(&scriptlib::GetMissionFlag); });
    t.Free({C::Object, C::Ped}, "GetRandomIntInRange",
           [] { return chai::fun(&scriptlib::GetRandomIntInRange); });
    t.Free({C::Object, C::Ped}, "GetRandomFloatInRange",
           [] { return chai::fun(&scriptlib::GetRandomFloatInRange); });
    t.Free({C::Object, C::Ped}, "GetGameTimer", [] { return chai::fun(&scriptlib::GetGameTimer); });
    t.Free({C::Object, C::Ped}, "GetFrameCount",
           [] { return chai::fun(&scriptlib::GetFrameCount); });
    t.Free({C::Object, C::Ped}, "Log", [] { return chai::fun(&scriptlib::Log); });
    t.Free({C::Object}, "Unkown3", [] { return chai::fun(&scriptlib::Unkown3); });
    t.Free({C::Object}, "Unkown4", [] { return chai::fun(&scriptlib::Unkown4); });
    t.Free({C::Object}, "Unkown5", [] { return chai::fun(&scriptlib::Unkown5); });
}
