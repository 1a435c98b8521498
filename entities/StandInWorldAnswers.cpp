// The stand-ins' answers from what a script set of the world
// (StandInWorld.h), kept in the current checker's game.
#include "entities/StandInAnswers.h"

#include "entities/StandInGame.h"
#include "entities/pObject.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace standin {

namespace {

// The current game's world to set, or null.
StandInWorld* Kept() {
    StandInGame* game = StandInGame::Current();
    return game != nullptr ? &game->World() : nullptr;
}

// The current game's world to read, or a world as a game starts.
const StandInWorld& Read() {
    static const StandInWorld kFirst;
    const StandInWorld* world = Kept();
    return world != nullptr ? *world : kFirst;
}

template <class Map, class Key, class Value>
Value Find(const Map& map, const Key& key, Value otherwise) {
    const auto it = map.find(key);
    return it != map.end() ? it->second : otherwise;
}

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

void SetTime(int hour, int minute, int second) {
    if (StandInWorld* w = Kept()) {
        w->hour = hour;
        w->minute = minute;
        w->second = second;
    }
}

int TimeHour() {
    return Read().hour;
}

int TimeMinute() {
    return Read().minute;
}

int TimeSecond() {
    return Read().second;
}

void SetDate(int year, int month, int day) {
    if (StandInWorld* w = Kept()) {
        w->year = year;
        w->month = month;
        w->day = day;
    }
}

int Year() {
    return Read().year;
}

void SetMissionFlag(bool value) {
    if (StandInWorld* w = Kept())
        w->missionFlag = value;
}

bool MissionFlag() {
    return Read().missionFlag;
}

void SetWindSpeed(float speed) {
    if (StandInWorld* w = Kept())
        w->windSpeed = speed;
}

float WindSpeed() {
    return Read().windSpeed;
}

bool AddCash(int amount) {
    StandInWorld* w = Kept();
    if (w == nullptr)
        return false;
    w->money = ClampToInt(std::int64_t{w->money} + amount);
    return true;
}

bool DecreaseCash(int amount) {
    StandInWorld* w = Kept();
    if (w == nullptr || amount > w->money)
        return false;
    w->money = ClampToInt(std::int64_t{w->money} - amount);
    return true;
}

int MoneyBalance() {
    return Read().money;
}

void TeleportPlayer(float x, float y, float z) {
    if (StandInWorld* w = Kept())
        w->playerPosition = Vector3(x, y, z);
}

Vector3 PlayerPosition() {
    return Read().playerPosition;
}

void ObjectSetPosition(pObject& object, Vector3 position) {
    if (StandInWorld* w = Kept())
        w->positions[object.handle] = position;
}

Vector3 ObjectGetPosition(pObject& object) {
    return Find(Read().positions, object.handle, Vector3());
}

void SetEntityAlpha(Handle entity, int alpha) {
    if (StandInWorld* w = Kept())
        w->alphas[entity] = alpha;
}

int EntityAlpha(Handle entity) {
    return Find(Read().alphas, entity, 255);
}

void SetPedFlag(Handle ped, int flag, bool value) {
    if (StandInWorld* w = Kept())
        w->pedFlags[{ped, flag}] = value;
}

bool PedFlag(Handle ped, int flag) {
    return Find(Read().pedFlags, std::pair(ped, flag), false);
}

void SetCamHint(int /*entity*/, int /*value*/) {
    if (StandInWorld* w = Kept())
        w->hintActive = true;
}

void StopCamHint() {
    if (StandInWorld* w = Kept())
        w->hintActive = false;
}

bool HintActive() {
    return Read().hintActive;
}

void PlayAnimPostFX(std::string effect) {
    PlayAnimPostFXTimed(std::move(effect), 0);
}

void PlayAnimPostFXTimed(std::string effect, int duration) {
    if (StandInWorld* w = Kept())
        w->postEffects[std::move(effect)] = {GameTimer(), duration};
}

bool AnimPostFxRunning(std::string effect) {
    const auto& effects = Read().postEffects;
    const auto it = effects.find(effect);
    return it != effects.end() &&
           (it->second.durationMs == 0 || GameTimer() - it->second.start < it->second.durationMs);
}

void StopAnimPostFx(std::string effect) {
    if (StandInWorld* w = Kept())
        w->postEffects.erase(effect);
}

void StopAllAnimPostFX() {
    if (StandInWorld* w = Kept())
        w->postEffects.clear();
}

} // namespace standin
