#pragma once
// Small helpers the entity, player and world script functions share: the
// player's ped as the library finds it, and the bounded wait for a game
// resource (model, animation dictionary, scenario type). The bound, the check
// order and the log line are those of the placed records' resource loading.
#include "host/Vector3.h"

#include <cstdint>
#include <functional>
#include <string>

namespace scriptlib::support {

// A wait for a resource ends after this much game time (GetTickCount) even
// when the resource never loads, so a script cannot freeze the game.
constexpr std::uint32_t kResourceWaitLimitMs = 10000;

// Checks `loaded` until it holds; after each failed check calls
// `onFailedCheck` (when given), gives up once the bound has passed, and
// otherwise waits `stepMs`. Returns whether it loaded.
bool WaitUntilLoaded(const std::function<bool()>& loaded, std::uint32_t stepMs,
                     const std::function<void()>& onFailedCheck = {});

// The Warning "Gave up waiting for " + what + " after 10000 ms".
void LogWaitTimeout(const std::string& what);

// The ped of the local player (ped-of-a-player on the local player's id).
Handle PlayerPed();

// Requests an existing animation dictionary and waits for it; false (and
// logged) when it does not load in time.
bool LoadAnimDictionary(const std::string& dictionary);

// Requests a scenario type and waits for it, `onFailedCheck` after every
// check that finds it not loaded; false (and logged) when it does not load in
// time.
bool LoadScenarioType(GameHash type, const std::function<void()>& onFailedCheck);

} // namespace scriptlib::support
