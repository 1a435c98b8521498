#include "entities/ScriptSupport.h"

#include "entities/ScriptTime.h"
#include "host/DecoratorNatives.h"
#include "host/Log.h"
#include "host/PlayerNatives.h"
#include "host/ScriptThread.h"
#include "host/StreamingNatives.h"
#include "platform/Hook.h"
#include "platform/System.h"

#include <array>

Handle ScriptLocalPlayer() {
    return game::player::PlayerId();
}

Handle ScriptLocalPlayerSecondForm() {
    return game::player::GetPlayerIndex();
}

Handle ScriptPedOfPlayer(Handle player) {
    return game::player::GetPlayerPed(player);
}

Handle ScriptPlayerPed() {
    return ScriptPedOfPlayer(ScriptLocalPlayer());
}

namespace {

// Checks `loaded` until it holds or the wait limit has passed, waiting
// `pollMs` between checks. The check count bounds the loop as well, should
// the clock stand still.
template <class Loaded>
bool WaitBounded(Loaded loaded, std::uint32_t pollMs, const std::function<void()>& onFailedCheck) {
    constexpr int kMaxChecks = 100000;
    const std::uint32_t start = platform::GetTickCount();
    for (int checks = 0;; ++checks) {
        if (loaded())
            return true;
        if (onFailedCheck)
            onFailedCheck();
        if (platform::GetTickCount() - start >= kResourceWaitLimitMs || checks >= kMaxChecks)
            return false;
        WaitForGame(pollMs);
    }
}

void LogTimeout(const std::string& what) {
    Logger::Write(Logger::Get(), Warning,
                  "Gave up waiting for " + what + " after " + std::to_string(kResourceWaitLimitMs) +
                      " ms");
}

bool ModelLoaded(GameHash model) {
    return game::streaming::HasModelLoaded(model);
}

void RequestModel(GameHash model) {
    game::streaming::RequestModel(model);
}

} // namespace

bool ModelExists(GameHash model) {
    return game::streaming::IsModelInCdimage(model) && game::streaming::IsModelValid(model);
}

bool RequestKnownModel(GameHash model) {
    if (!ModelExists(model))
        return false;
    RequestModel(model);
    return true;
}

LoadResult LoadModel(GameHash model, std::uint32_t pollMs) {
    if (!RequestKnownModel(model))
        return LoadResult::Missing;
    if (WaitBounded([&] { return ModelLoaded(model); }, pollMs, {}))
        return LoadResult::Loaded;
    LogTimeout("model " + std::to_string(static_cast<std::uint32_t>(model)));
    return LoadResult::TimedOut;
}

bool RequestModelWaitOneFrame(GameHash model) {
    if (!RequestKnownModel(model))
        return false;
    if (!ModelLoaded(model))
        WaitForGame(0);
    return true;
}

LoadResult LoadAnimDict(const std::string& dictionary) {
    const char* name = dictionary.c_str();
    if (!game::streaming::DoesAnimDictExist(name))
        return LoadResult::Missing;
    game::streaming::RequestAnimDict(name);
    if (WaitBounded([&] { return game::streaming::HasAnimDictLoaded(name); }, 0, {}))
        return LoadResult::Loaded;
    LogTimeout("animation dictionary " + dictionary);
    return LoadResult::TimedOut;
}

LoadResult LoadScenarioType(GameHash type, const std::function<void()>& onFailedCheck) {
    game::streaming::RequestScenarioType(type);
    if (WaitBounded([&] { return ScenarioTypeLoaded(type); }, 0, onFailedCheck))
        return LoadResult::Loaded;
    LogTimeout("scenario type " + std::to_string(static_cast<std::uint32_t>(type)));
    return LoadResult::TimedOut;
}

bool ScenarioTypeLoaded(GameHash type) {
    return game::streaming::HasScenarioTypeLoaded(type);
}

bool TextureDictReady(const std::string& dictionary) {
    if (game::streaming::HasStreamedTextureDictLoaded(dictionary.c_str()))
        return true;
    game::streaming::RequestStreamedTextureDict(dictionary.c_str());
    return false;
}

namespace {

constexpr int kDecorFloat = 1;
constexpr int kDecorBool = 2;
constexpr int kDecorInt = 3;

void EnsureDecorRegistered(Handle handle, const std::string& name, int type) {
    if (!DecorExists(handle, name))
        game::decorator::DecorRegister(name.c_str(), type);
}

} // namespace

void DecorSetBool(Handle handle, const std::string& name, bool value) {
    EnsureDecorRegistered(handle, name, kDecorBool);
    game::decorator::DecorSetBool(handle, name.c_str(), value);
}

void DecorSetFloat(Handle handle, const std::string& name, float value) {
    EnsureDecorRegistered(handle, name, kDecorFloat);
    game::decorator::DecorSetFloat(handle, name.c_str(), value);
}

void DecorSetInt(Handle handle, const std::string& name, int value) {
    EnsureDecorRegistered(handle, name, kDecorInt);
    game::decorator::DecorSetInt(handle, name.c_str(), value);
}

bool DecorGetBool(Handle handle, const std::string& name) {
    return game::decorator::DecorGetBool(handle, name.c_str());
}

int DecorGetInt(Handle handle, const std::string& name) {
    return game::decorator::DecorGetInt(handle, name.c_str());
}

float DecorGetFloat(Handle handle, const std::string& name) {
    return game::decorator::DecorGetFloat(handle, name.c_str());
}

bool DecorExists(Handle handle, const std::string& name) {
    return game::decorator::DecorExistOn(handle, name.c_str());
}

namespace {
constexpr std::array<std::string_view, 30> kFonts = {
    "$body",
    "$body1",
    "$body2",
    "$body3",
    "$FixedWidthNumbers",
    "$Font2",
    "$Font2_cond_NOT_GAMERNAME",
    "$Font5",
    "$gamername",
    "$gtaCash",
    "$handwritten",
    "$RockstarTAG",
    "$SOCIAL_CLUB_COND_REG",
    "$SOCIAL_CLUB_COND_BOLD",
    "$title",
    "$title1",
    "$title2",
    "$util",
    "$catalog1",
    "$catalog2",
    "$catalog3",
    "$catalog4",
    "$catalog5",
    "$wantedPostersGeneric",
    "$ledger",
    "$Debug_REG",
    "$Debug_BOLD",
    "$chalk",
    "$Font5_limited",
    "$creditNames",
};
} // namespace

std::optional<std::string_view> ScriptFontName(int number) {
    if (number < 0 || number >= static_cast<int>(kFonts.size()))
        return std::nullopt;
    return kFonts[static_cast<std::size_t>(number)];
}

std::uint64_t* ScriptGlobalSlot(int global, int slot) {
    native::RequireScriptThread("getGlobalPtr");
    std::uint64_t* block = getGlobalPtr(global);
    return block == nullptr ? nullptr : block + slot;
}
