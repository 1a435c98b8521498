#pragma once
// What every function of the script library shares: the player natives,
// loading game resources with a bounded wait, decorators, the font table and
// the script globals.
#include "host/Vector3.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// --- the player ----------------------------------------------------------------
Handle ScriptLocalPlayer();              // 0x217E9DC48139933D
Handle ScriptLocalPlayerSecondForm();    // 0x47E385B0D957C8D4
Handle ScriptPedOfPlayer(Handle player); // 0x275F255ED201B937
// The ped of the local player (ped-of-a-player on the local player).
Handle ScriptPlayerPed();

// --- loading resources -----------------------------------------------------------
// A wait for a resource ends after this much game time even when the resource
// never loads, so a script cannot freeze the game.
constexpr std::uint32_t kResourceWaitLimitMs = 10000;

enum class LoadResult {
    Loaded,
    Missing,  // the game does not know it; nothing was requested
    TimedOut, // requested, not loaded within kResourceWaitLimitMs (logged)
};

// Known (0xD6F3B6D7716CFF8E) and valid (0x392C8D8E07B70EFC).
bool ModelExists(GameHash model);
// Checks and requests a model without waiting, so that the game loads it
// beside whatever comes next; false, and nothing requested, for a model the
// game does not know.
bool RequestKnownModel(GameHash model);
// Checks, requests and waits for a model, `pollMs` between checks.
LoadResult LoadModel(GameHash model, std::uint32_t pollMs);
// Checks and requests a model; when it has not loaded yet, waits exactly one
// frame. Returns whether the model exists (the caller goes on either way).
bool RequestModelWaitOneFrame(GameHash model);
// Checks (0x537F44CB0D7F150D), requests and waits for an animation dictionary.
LoadResult LoadAnimDict(const std::string& dictionary);
// Requests a scenario type and waits until it is loaded; `onFailedCheck`
// runs after every check that finds it not loaded yet.
LoadResult LoadScenarioType(GameHash type, const std::function<void()>& onFailedCheck);
// One check whether a scenario type is loaded (0x9427C94D2E4094A4).
bool ScenarioTypeLoaded(GameHash type);
// True when the texture dictionary is loaded; otherwise requests it (no wait).
bool TextureDictReady(const std::string& dictionary);

// --- decorators ----------------------------------------------------------------
// Named values on an entity handle (a light's id stands in for a handle). A
// setter registers the name with its type (bool 2, float 1, int 3) when the
// handle does not carry it yet, then sets the value.
void DecorSetBool(Handle handle, const std::string& name, bool value);
void DecorSetFloat(Handle handle, const std::string& name, float value);
void DecorSetInt(Handle handle, const std::string& name, int value);
bool DecorGetBool(Handle handle, const std::string& name);
int DecorGetInt(Handle handle, const std::string& name);
float DecorGetFloat(Handle handle, const std::string& name);
bool DecorExists(Handle handle, const std::string& name);

// --- fonts -----------------------------------------------------------------------
// The game font of a font number 0 to 29; nothing for other numbers.
std::optional<std::string_view> ScriptFontName(int number);

// --- script globals ------------------------------------------------------------
// The 8-byte slot `slot` of global `global` (getGlobalPtr), or null.
std::uint64_t* ScriptGlobalSlot(int global, int slot);
