#pragma once
// Typed wrappers of the clock, weather, water, fire, scenario-point, game
// script and utility natives that the script function library calls.
#include "host/Vector3.h"

namespace game::world {

// Clock and calendar.
void SetClockTime(int hour, int minute, int second);
// Pushes the three values in the order given.
void SetClockDate(int first, int second, int third);
int ClockHours();
int ClockMinutes();
int ClockSeconds();
int ClockYear();
void SetGameTimeScale(float scale);

// Wind and water.
float WindSpeed();
void SetWindSpeedLevel(float speed);
void SetWindDirectionAngle(float direction);
void SetWaveValues(float f1, float f2, int i3, float f4, float f5, float f6, float f7, float f8,
                   int i9);
void SetWorldWaterType(int value);

// Fire and bullets.
void StartFireAt(float x, float y, float z);
void StopFiresInRange(float x, float y, float z, float radius);
bool IsBulletInSphere(float x, float y, float z, float radius);

// Scenario types and points.
int CreateScenarioPointOnEntity(Handle entity, GameHash type);
void SetScenarioPointFlagValue(int point, int flag, bool value);
Vector3 ScenarioPointCoords(int point);

// The game's own scripts and the mission flag.
bool GameScriptHasLoaded(const char* name);
void RequestGameScript(const char* name);
int StartGameScript(const char* name, int value);
void SetMissionFlagValue(bool value);
bool MissionFlagValue();

// Utilities.
int RandomIntInRange(int low, int high);
float RandomFloatInRange(float low, float high);
int GameTimer();
int FrameCount();

// Walking the game's list of items of one key.
bool ItemKeyIsValid(int key);
void ItemListRewind();
int ItemListNext();
int ItemKeyOf(int item);
bool ItemIsActive(int item);
void ItemRelease(int item);

} // namespace game::world
