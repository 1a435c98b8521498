#include "entities/library/LibrarySupportWorld.h"

#include "host/Log.h"
#include "host/ScriptEntityNatives.h"
#include "host/ScriptPlayerNatives.h"
#include "host/ScriptWorldNatives.h"
#include "platform/Hook.h"
#include "platform/System.h"

namespace scriptlib::support {

bool WaitUntilLoaded(const std::function<bool()>& loaded, std::uint32_t stepMs,
                     const std::function<void()>& onFailedCheck) {
    // The check count bounds the loop as well, should the clock stand still.
    constexpr int kMaxChecks = 100000;
    const std::uint32_t start = platform::GetTickCount();
    for (int checks = 0;; ++checks) {
        if (loaded())
            return true;
        if (onFailedCheck)
            onFailedCheck();
        // Unsigned difference: correct across the tick counter's wrap.
        if (platform::GetTickCount() - start >= kResourceWaitLimitMs || checks >= kMaxChecks)
            return false;
        scriptWait(stepMs);
    }
}

void LogWaitTimeout(const std::string& what) {
    Logger::Write(Logger::Get(), Warning,
                  "Gave up waiting for " + what + " after " + std::to_string(kResourceWaitLimitMs) +
                      " ms");
}

Handle PlayerPed() {
    return PedOfPlayer(LocalPlayerId());
}

bool LoadAnimDictionary(const std::string& dictionary) {
    RequestAnimDict(dictionary.c_str());
    if (WaitUntilLoaded([&] { return AnimDictHasLoaded(dictionary.c_str()); }, 0))
        return true;
    LogWaitTimeout("animation dictionary " + dictionary);
    return false;
}

bool LoadScenarioType(GameHash type, const std::function<void()>& onFailedCheck) {
    RequestScenarioType(type);
    if (WaitUntilLoaded([&] { return ScenarioTypeHasLoaded(type); }, 0, onFailedCheck))
        return true;
    LogWaitTimeout("scenario type " + std::to_string(static_cast<std::uint32_t>(type)));
    return false;
}

} // namespace scriptlib::support
