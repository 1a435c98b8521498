// World, time, weather, fire, scenario points, game scripts, the mission
// flag and utilities.
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/library/WorldFunctions.h"

void BindWorldFunctions(BinderTable& t) {
    t.Free("SetTime", &scriptlib::SetTime);
    t.Free("SetDate", &scriptlib::SetDate);
    t.Free("GetTimeHour", &scriptlib::GetTimeHour);
    t.Free("GetTimeMinute", &scriptlib::GetTimeMinute);
    t.Free("GetTimeSecond", &scriptlib::GetTimeSecond);
    t.Free("GetYear", &scriptlib::GetYear);
    t.Free("SetTimeScale", &scriptlib::SetTimeScale);
    t.Free("GetWindSpeed", &scriptlib::GetWindSpeed);
    t.Free("SetWindSpeed", &scriptlib::SetWindSpeed);
    t.Free("SetWindDirection", &scriptlib::SetWindDirection);
    t.Free("SetGuarmaHorizon", &scriptlib::SetGuarmaHorizon);
    t.Free("SetWaves", &scriptlib::SetWaves);
    t.Free("SetWorldWater", &scriptlib::SetWorldWater);
    t.Free("Explosion", &scriptlib::Explosion);
    t.Free("StartFireAtPosition", &scriptlib::StartFireAtPosition);
    t.Free("StopFireInRange", &scriptlib::StopFireInRange);
    t.Free("IsBulletInArea", &scriptlib::IsBulletInArea);
    t.Free("CreateScenarioPoint", &scriptlib::CreateScenarioPoint);
    t.Free("CreateScenarioPointAttachedToEntity", &scriptlib::CreateScenarioPointAttachedToEntity);
    t.Free("SetScenarioPointFlag", &scriptlib::SetScenarioPointFlag);
    t.Free("GetClosestScenarioPoint", &scriptlib::GetClosestScenarioPoint);
    t.Free("GetScenarioPointCoord", &scriptlib::GetScenarioPointCoord);
    t.Free("RequestScript", &scriptlib::RequestScript);
    t.Free("StartScript", &scriptlib::StartScript);
    t.Free("SetMissionFlag", &scriptlib::SetMissionFlag);
    t.Free("GetMissionFlag", &scriptlib::GetMissionFlag);
    t.Free("GetRandomIntInRange", &scriptlib::GetRandomIntInRange);
    t.Free("GetRandomFloatInRange", &scriptlib::GetRandomFloatInRange);
    t.Free("GetGameTimer", &scriptlib::GetGameTimer);
    t.Free("GetFrameCount", &scriptlib::GetFrameCount);
    t.Free("Log", &scriptlib::Log);
    t.Free("Unkown3", &scriptlib::Unkown3);
    t.Free("Unkown4", &scriptlib::Unkown4);
    t.Free("Unkown5", &scriptlib::Unkown5);
}
