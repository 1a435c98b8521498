#pragma once
// Script functions on the world around the entity: clock, date and time
// scale; wind, waves, world water and the Guarma horizon; explosions, fire
// and bullets; scenario points; the game's own scripts and the mission flag;
// random numbers, the game timer, the frame count and the script's log line.
#include "host/Vector3.h"

#include <string>

namespace scriptlib {

// The game takes the three values in the reverse order: scripts written
// against this library pass them as SetDate(first, second, third).
void SetDate(int first, int second, int third);

// The sixth value is not used: the game always gets -1082130432.0 there.
void SetWaves(float f1, float f2, int i3, float f4, float f5, int i6, float f7, float f8, int i9);

void StartFireAtPosition(Vector3 position);
void StopFireInRange(Vector3 centre, float radius);
bool IsBulletInArea(Vector3 centre, float radius);

// A scenario point at the player's position; 0 when its scenario type does
// not load in time.
int CreateScenarioPoint();
// A scenario point on the entity; 0 when its scenario type does not load in
// time.
int CreateScenarioPointAttachedToEntity(int entity);
// 0 when the area holds no point.
int GetClosestScenarioPoint(Vector3 centre, float radius);

// Requests a game script that is not loaded yet; does not wait.
void RequestScript(const std::string& name);
// The id the game gives the started script.
int StartScript(const std::string& name, int value);

// Appends "[[Chaiscript]] " and the text as one line to Kestrin/log.txt.
void Log(const std::string& text);

// Kept for scripts that call them: they do nothing.
void Unkown3(int value);
void Unkown4(float value);
// Releases every active item of the game's list whose key is `value`.
void Unkown5(int value);

} // namespace scriptlib
