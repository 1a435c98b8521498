// World, time, weather, fire, scenario points, game scripts, the mission
// flag and utilities.
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/StandInAnswers.h"
#include "entities/library/WorldFunctions.h"
#include "host/ScriptWorldNatives.h"
#include "host/WorldNatives.h"

void BindWorldFunctions(BinderTable& t) {
    t.Free("SetTime", Answered(&game::world::SetClockTime, &standin::SetTime));
    t.Free("SetDate", Answered(&scriptlib::SetDate, &standin::SetDate));
    t.Free("GetTimeHour", Answered(&game::world::ClockHours, &standin::TimeHour));
    t.Free("GetTimeMinute", Answered(&game::world::ClockMinutes, &standin::TimeMinute));
    t.Free("GetTimeSecond", Answered(&game::world::ClockSeconds, &standin::TimeSecond));
    t.Free("GetYear", Answered(&game::world::ClockYear, &standin::Year));
    t.Free("SetTimeScale", &game::world::SetGameTimeScale);
    t.Free("GetWindSpeed", Answered(&game::world::WindSpeed, &standin::WindSpeed));
    t.Free("SetWindSpeed", Answered(&game::world::SetWindSpeedLevel, &standin::SetWindSpeed));
    t.Free("SetWindDirection", &game::world::SetWindDirectionAngle);
    t.Free("SetGuarmaHorizon", &game::world::ApplyGuarmaHorizon);
    t.Free("SetWaves", &scriptlib::SetWaves);
    t.Free("SetWorldWater", &game::world::SetWorldWaterType);
    t.Free("Explosion", &game::world::CreateExplosion);
    t.Free("StartFireAtPosition", &scriptlib::StartFireAtPosition);
    t.Free("StopFireInRange", &scriptlib::StopFireInRange);
    t.Free("IsBulletInArea", &scriptlib::IsBulletInArea);
    t.Free("CreateScenarioPoint", &scriptlib::CreateScenarioPoint);
    t.Free("CreateScenarioPointAttachedToEntity", &scriptlib::CreateScenarioPointAttachedToEntity);
    t.Free("SetScenarioPointFlag", &game::world::SetScenarioPointFlagValue);
    t.Free("GetClosestScenarioPoint", &scriptlib::GetClosestScenarioPoint);
    t.Free("GetScenarioPointCoord", &game::world::ScenarioPointCoords);
    t.Free("RequestScript", &scriptlib::RequestScript);
    t.Free("StartScript", &scriptlib::StartScript);
    t.Free("SetMissionFlag", Answered(&game::world::SetMissionFlagValue, &standin::SetMissionFlag));
    t.Free("GetMissionFlag", Answered(&game::world::MissionFlagValue, &standin::MissionFlag));
    t.Free("GetRandomIntInRange",
           Answered(&game::world::RandomIntInRange, &standin::RandomIntInRange));
    t.Free("GetRandomFloatInRange",
           Answered(&game::world::RandomFloatInRange, &standin::RandomFloatInRange));
    t.Free("GetGameTimer", Answered(&game::world::GameTimer, &standin::GameTimer));
    t.Free("GetFrameCount", Answered(&game::world::FrameCount, &standin::FrameCount));
    // The script's own log line is written from any thread; the checker
    // shows it.
    t.Free("Log", AnsweredOnAnyThread(&scriptlib::Log, &standin::Log));
    t.Free("Unkown3", RecordOnly(&scriptlib::Unkown3));
    t.Free("Unkown4", RecordOnly(&scriptlib::Unkown4));
    t.Free("Unkown5", &scriptlib::Unkown5);
}
