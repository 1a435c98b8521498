#pragma once
// Typed wrappers of the natives the world setup menu calls: the ambient
// population switched back on, the weather hold, door locks by model, the
// clock, and the map areas (IMAPs).
#include "host/Vector3.h"

namespace game::worldsetup {

// The ambient ped, vehicle and scenario population allowed again.
void RestoreAmbientPopulation();
// Whether the game keeps the imposed weather type (0xD74ACDF7DB8114AF).
void SetWeatherTypeHeld(bool held);
// Every door of the model: 0 unlocked, 2 locked.
void SetDoorStateOfModel(GameHash model, int state);
// Moves the game clock by whole hours (negative goes back).
void AddClockHours(int hours);
// Pauses (true) or resumes the game clock.
void SetGameClockPaused(bool paused);
bool IsImapActive(GameHash area);
void RequestImap(GameHash area);
void RemoveImap(GameHash area);

} // namespace game::worldsetup
