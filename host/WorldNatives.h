#pragma once
// Typed wrappers of the vehicle, world, scenario-point, effect and string
// natives.
#include "host/Vector3.h"

namespace game::world {

Handle CreateVehicleAt(GameHash model, float x, float y, float z, float heading, int a, int b);
// Deletes through the address of the caller's handle variable.
void DeleteVehicleEntity(Handle* vehicle);
// Whether the vehicle can be driven (it can still be entered).
void SetVehicleUndriveable(Handle vehicle, bool undriveable);
// From 0 (clean) up.
void SetVehicleDirtLevel(Handle vehicle, float level);
void RemoveAllTrains();
// No ambient peds or traffic: the box of the whole map, the population and
// traffic densities to 0, and no trains.
void SuppressAmbientPopulation();
// The scenario type hash 0xAF494357, then the position and a heading of 0.
int CreateScenarioPointAtCoords(float x, float y, float z);
int GetScenarioPointsInArea(float x, float y, float z, float radius, int* buffer, int maximum);
float DistanceBetweenCoords(float x1, float y1, float z1, float x2, float y2, float z2);
void ApplyGuarmaHorizon(bool on);
void SetSnowCoverage(int level);
void SetWeatherType(GameHash weather);
void PauseGameClock();
int FadeInScreen();
void CreateExplosion(float x, float y, float z, int type);
Handle StartLoopedParticleEffect(const char* effect, float x, float y, float z, float rx, float ry,
                                 float rz, float scale);
// The game's hash of a name, passed unchanged.
GameHash HashString(const char* name);

bool DoesScenarioPointExist(int point);
// (point, 1)
float GetScenarioPointHeading(int point);
// Removes a looped particle effect (effect, 0).
void RemoveParticleFx(Handle effect);
void SetParticleFxLoopedScale(Handle effect, float scale);
void DrawLightWithRange(float x, float y, float z, int red, int green, int blue, float range,
                        float intensity);

} // namespace game::world
