#pragma once
// Small helpers the entity, player and world script functions share: the
// player's ped as the library finds it, and the bounded wait for a game
// resource (model, animation dictionary, scenario type).
#include "host/Vector3.h"

#include <cstdint>
#include <functional>
#include <string>

namespace scriptlib::support {

// A script never holds up the main loop longer than this for one resource:
// measured in ticks (GetTickCount) from the first check.
constexpr std::uint32_t kResourceWaitLimitMs = 5000;

// Checks `loaded` until it reports true, calling `onFailedCheck` (when given)
// after each failed check and waiting `stepMs` before the next one. Gives up
// once kResourceWaitLimitMs have passed; returns whether it loaded.
bool WaitUntilLoaded(const std::function<bool()>& loaded, std::uint32_t stepMs,
                     const std::function<void()>& onFailedCheck = {});

// The ped of the local player (ped-of-a-player on the local player's id).
Handle PlayerPed();

// Requests an existing animation dictionary and waits for it. Returns false,
// after the log line "[Chaiscript] Gave up waiting for the animation dict: "
// and the name, when it does not load in time.
bool LoadAnimDictionary(const std::string& dictionary);

} // namespace scriptlib::support
