/*
 * Passes clock, wind, water, fire, scenario, script and item-list requests to the game, each
 * through a single native call. The state behind them lives in the game, so what one function
 * sets, another reads back from there and not from this code. Some functions work in sequence: a
 * scenario point is created before its number goes to the flag and coordinate calls, and a game
 * script is requested before it is started.
 */
#include "host/ScriptWorldNatives.h"

#include "host/NativeInvoke.h"

namespace game::world {

using native::Invoke;

void SetClockTime(int hour, int minute, int second) {
    Invoke(0x3A52C59FFB2DEED8, hour, minute, second);
}

void SetClockDate(int first, int second, int third) {
    Invoke(0x02AD3092562941E2, first, second, third);
}

// Hours, minutes and seconds are separate reads, so take them in the same frame. An hour read at
// 10:59 and a minute read at 11:00 would combine to 10:00.
int ClockHours() {
    return Invoke<int>(0xC82CF208C2B19199);
}

int ClockMinutes() {
    return Invoke<int>(0x4E162231B823DBBF);
}

int ClockSeconds() {
    return Invoke<int>(0xB6101ABE62B5F080);
}

int ClockYear() {
    return Invoke<int>(0xE136DCA28C4A48BA);
}

void SetGameTimeScale(float scale) {
    Invoke(0x9682AF6050854856, scale);
}

float WindSpeed() {
    return Invoke<float>(0xFFB7E74E041150A4);
}

void SetWindSpeedLevel(float speed) {
    Invoke(0xD00C2D82DC04A99F, speed);
}

void SetWindDirectionAngle(float direction) {
    Invoke(0xB56C4F5F57A45600, direction);
}

// The third and ninth values are integers among floats; the order is the native's own and has to
// stay.
void SetWaveValues(float f1, float f2, int i3, float f4, float f5, float f6, float f7, float f8,
                   int i9) {
    Invoke(0xC63540AEF8384732, f1, f2, i3, f4, f5, f6, f7, f8, i9);
}

void SetWorldWaterType(int value) {
    Invoke(0xE8770EE02AEE45C2, value);
}

void StartFireAt(float x, float y, float z) {
    Invoke(0x6B83617E04503888, x, y, z, 20, 0, 1, 0, 0, 0);
}

void StopFiresInRange(float x, float y, float z, float radius) {
    Invoke(0xDB38F247BD421708, x, y, z, radius);
}

bool IsBulletInSphere(float x, float y, float z, float radius) {
    return Invoke<bool>(0xC652FD308772D79E, x, y, z, radius, 0);
}

// The six floats between the type and the final 1 are fixed at zero, so callers cannot place the
// point differently on the entity. The result is the `point` that SetScenarioPointFlagValue and
// ScenarioPointCoords take.
int CreateScenarioPointOnEntity(Handle entity, GameHash type) {
    return Invoke<int>(0x794AB1379A74064D, entity, type, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1);
}

void SetScenarioPointFlagValue(int point, int flag, bool value) {
    Invoke(0x5AF19B6CC2115D34, point, flag, value);
}

Vector3 ScenarioPointCoords(int point) {
    return Invoke<Vector3>(0xA8452DD321607029, point, 0);
}

bool GameScriptHasLoaded(const char* name) {
    return Invoke<bool>(0xE97BD36574F8B0A6, name);
}

// Only starts the loading. Poll GameScriptHasLoaded over the following frames and call
// StartGameScript once it returns true.
void RequestGameScript(const char* name) {
    Invoke(0x46ED607DDD40D7FE, name);
}

int StartGameScript(const char* name, int value) {
    return Invoke<int>(0xE81651AD79516E48, name, value);
}

void SetMissionFlagValue(bool value) {
    Invoke(0x36694B456BE80D0A, value);
}

bool MissionFlagValue() {
    return Invoke<bool>(0xB15CD1CF58771DE1);
}

int RandomIntInRange(int low, int high) {
    return Invoke<int>(0xD53343AA4FB7DD28, low, high);
}

float RandomFloatInRange(float low, float high) {
    return Invoke<float>(0xE29F927A961F8AAA, low, high);
}

int GameTimer() {
    return Invoke<int>(0x4F67E8ECA7D3F667);
}

int FrameCount() {
    return Invoke<int>(0x77DFA958FCF100C1);
}

bool ItemKeyIsValid(int key) {
    return Invoke<bool>(0x8E34C953364A76DD, key);
}

// Neither this nor ItemListNext takes a key or a cursor, so two walks cannot be told apart: finish
// one before starting another, and use ItemKeyOf to see which key an item has.
void ItemListRewind() {
    Invoke(0x39382EB8DCD8684D);
}

int ItemListNext() {
    return Invoke<int>(0x3CE3FB167E837D7C);
}

int ItemKeyOf(int item) {
    return Invoke<int>(0x724CB89D35B283D0, item);
}

bool ItemIsActive(int item) {
    return Invoke<bool>(0x46E9AE36D8FA6417, item, 0);
}

void ItemRelease(int item) {
    Invoke(0x87ED52AE40EA1A52, item);
}

} // namespace game::world
