#include "host/WorldNatives.h"

#include "host/NativeInvoke.h"

#include <cstdint>
#include <initializer_list>

using native::Invoke;

namespace game::world {

Handle CreateVehicleAt(GameHash model, float x, float y, float z, float heading, int a, int b) {
    return Invoke<Handle>(0xAF35D0D2583051B0, model, x, y, z, heading, a, b, 0, 0);
}

void DeleteVehicleEntity(Handle* vehicle) {
    Invoke(0xE20A909D8C4A70F8, vehicle);
}

void SetVehicleUndriveable(Handle vehicle, bool undriveable) {
    Invoke(0x6E884BAB713A2A94, vehicle, undriveable);
}

void SetVehicleDirtLevel(Handle vehicle, float level) {
    Invoke(0x758C3460EE915D0A, vehicle, level);
}

void RemoveAllTrains() {
    Invoke(0xA3120A1385F17FF7);
}

void SuppressAmbientPopulation() {
    Invoke(0xEE01041D559983EA, -1800.0f, -8500.0f, -1800.0f, 8500.0f, 8500.0f, 8500.0f);
    for (std::uint64_t hash : {0x102E68B2024D536Dull, 0x7A556143A1C03898ull, 0x606374EBFC27B133ull,
                               0xFEDFA97638D61D4Aull, 0x1F91D44490E1EA0Cull, 0xF44D446D4E36DB87ull,
                               0x1156C6EE7E82A98Aull})
        Invoke(hash, 0);
    RemoveAllTrains();
}

int CreateScenarioPointAtCoords(float x, float y, float z) {
    return Invoke<int>(0x94B745CE41DB58A1, static_cast<GameHash>(0xAF494357u), x, y, z, 0.0f, 0, 0,
                       0);
}

int GetScenarioPointsInArea(float x, float y, float z, float radius, int* buffer, int maximum) {
    return Invoke<int>(0x345EC3B7EBDE1CB5, x, y, z, radius, buffer, maximum);
}

float DistanceBetweenCoords(float x1, float y1, float z1, float x2, float y2, float z2) {
    return Invoke<float>(0x0BE7F4E3CDBAFB28, x1, y1, z1, x2, y2, z2, 1);
}

void ApplyGuarmaHorizon(bool on) {
    Invoke(0x74E2261D2A66849A, on);
}

void SetSnowCoverage(int level) {
    Invoke(0xF02A9C330BBFC5C7, level);
}

void SetWeatherType(GameHash weather) {
    Invoke(0x59174F1AFE095B5A, weather, 1, 1, 0, 0.0f, 0);
}

void PauseGameClock() {
    Invoke(0x4D1A590C92BF377E, 1, 0);
}

int FadeInScreen() {
    return Invoke<int>(0x6A053CF596F67DF7, 2000);
}

void CreateExplosion(float x, float y, float z, int type) {
    Invoke(0x7D6F58F69DA92530, x, y, z, type, 10.0f, 1, 0, 0.0f);
}

Handle StartLoopedParticleEffect(const char* effect, float x, float y, float z, float rx, float ry,
                                 float rz, float scale) {
    return Invoke<Handle>(0xBA32867E86125D3A, effect, x, y, z, rx, ry, rz, scale, 0, 0, 0, 0);
}

GameHash HashString(const char* name) {
    return Invoke<GameHash>(0xFD340785ADF8CFB7, name);
}

bool DoesScenarioPointExist(int point) {
    return Invoke<bool>(0x841475AC96E794D1, point);
}

float GetScenarioPointHeading(int point) {
    return Invoke<float>(0xB93EA7184BAA85C3, point, 1);
}

void RemoveParticleFx(Handle effect) {
    Invoke(0x459598F579C98929, effect, 0);
}

void SetParticleFxLoopedScale(Handle effect, float scale) {
    Invoke(0x1A9E1C0D98D093B7, effect, scale);
}

void DrawLightWithRange(float x, float y, float z, int red, int green, int blue, float range,
                        float intensity) {
    Invoke(0xD2D9E04C0DF927F4, x, y, z, red, green, blue, range, intensity);
}

} // namespace game::world
