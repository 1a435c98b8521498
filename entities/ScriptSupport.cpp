#include "entities/ScriptSupport.h"

#include "entities/ScriptTime.h"
#include "host/Log.h"
#include "host/NativeInvoke.h"
#include "platform/Hook.h"
#include "platform/System.h"

#include <array>

using native::Invoke;

Handle ScriptLocalPlayer() {
    return Invoke<Handle>(0x217E9DC48139933D);
}

Handle ScriptLocalPlayerSecondForm() {
    return Invoke<Handle>(0x47E385B0D957C8D4);
}

Handle ScriptPedOfPlayer(Handle player) {
    return Invoke<Handle>(0x275F255ED201B937, player);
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
    return Invoke<bool>(0x1283B8B89DD5D1B6, model);
}

void RequestModel(GameHash model) {
    Invoke(0xFA28FE3A6246FC30, model, 0);
}

} // namespace

bool ModelExists(GameHash model) {
    return Invoke<bool>(0xD6F3B6D7716CFF8E, model) && Invoke<bool>(0x392C8D8E07B70EFC, model);
}

LoadResult LoadModel(GameHash model, std::uint32_t pollMs) {
    if (!ModelExists(model))
        return LoadResult::Missing;
    RequestModel(model);
    if (WaitBounded([&] { return ModelLoaded(model); }, pollMs, {}))
        return LoadResult::Loaded;
    LogTimeout("model " + std::to_string(static_cast<std::uint32_t>(model)));
    return LoadResult::TimedOut;
}

bool RequestModelWaitOneFrame(GameHash model) {
    if (!ModelExists(model))
        return false;
    RequestModel(model);
    if (!ModelLoaded(model))
        WaitForGame(0);
    return true;
}

LoadResult LoadAnimDict(const std::string& dictionary) {
    const char* name = dictionary.c_str();
    if (!Invoke<bool>(0x537F44CB0D7F150D, name))
        return LoadResult::Missing;
    Invoke(0xA862A2AD321F94B4, name);
    if (WaitBounded([&] { return Invoke<bool>(0x27FF6FE8009B40CA, name); }, 0, {}))
        return LoadResult::Loaded;
    LogTimeout("animation dictionary " + dictionary);
    return LoadResult::TimedOut;
}

LoadResult LoadScenarioType(GameHash type, const std::function<void()>& onFailedCheck) {
    Invoke(0x19A6BE7D9C6884D3, type, 0, 0, 0);
    if (WaitBounded([&] { return ScenarioTypeLoaded(type); }, 0, onFailedCheck))
        return LoadResult::Loaded;
    LogTimeout("scenario type " + std::to_string(static_cast<std::uint32_t>(type)));
    return LoadResult::TimedOut;
}

bool ScenarioTypeLoaded(GameHash type) {
    return Invoke<bool>(0x9427C94D2E4094A4, type, 1);
}

bool TextureDictReady(const std::string& dictionary) {
    if (Invoke<bool>(0x54D6900929CCF162, dictionary.c_str()))
        return true;
    Invoke(0xC1BA29DF5631B0F8, dictionary.c_str(), 0);
    return false;
}

namespace {

constexpr int kDecorFloat = 1;
constexpr int kDecorBool = 2;
constexpr int kDecorInt = 3;

void EnsureDecorRegistered(Handle handle, const std::string& name, int type) {
    if (!DecorExists(handle, name))
        Invoke(0x0B253D644E3C36B3, name.c_str(), type);
}

} // namespace

void DecorSetBool(Handle handle, const std::string& name, bool value) {
    EnsureDecorRegistered(handle, name, kDecorBool);
    Invoke(0xFE26E4609B1C3772, handle, name.c_str(), value);
}

void DecorSetFloat(Handle handle, const std::string& name, float value) {
    EnsureDecorRegistered(handle, name, kDecorFloat);
    Invoke(0x238F8B0C1C7FE834, handle, name.c_str(), value);
}

void DecorSetInt(Handle handle, const std::string& name, int value) {
    EnsureDecorRegistered(handle, name, kDecorInt);
    Invoke(0xE88F4D7F52A6090F, handle, name.c_str(), value);
}

bool DecorGetBool(Handle handle, const std::string& name) {
    return Invoke<bool>(0xDEF3F1B071ABB197, handle, name.c_str());
}

int DecorGetInt(Handle handle, const std::string& name) {
    return Invoke<int>(0x44DB62727762FD9B, handle, name.c_str());
}

float DecorGetFloat(Handle handle, const std::string& name) {
    return Invoke<float>(0xE5FF70CD842CA9D4, handle, name.c_str());
}

bool DecorExists(Handle handle, const std::string& name) {
    return Invoke<bool>(0xD9D1CDBF3464DCDF, handle, name.c_str());
}

PromptManager& ScriptPrompts() {
    return PromptManager::Get();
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

std::string ApplyScriptFont(int number, const std::string& text) {
    auto font = ScriptFontName(number);
    if (!font)
        return text;
    return "<font face=\"" + std::string(*font) + "\">" + text + "</font>";
}

std::uint64_t* ScriptGlobalSlot(int global, int slot) {
    native::RequireScriptThread("getGlobalPtr");
    std::uint64_t* block = getGlobalPtr(global);
    return block == nullptr ? nullptr : block + slot;
}
