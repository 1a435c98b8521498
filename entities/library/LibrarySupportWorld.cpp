#include "entities/library/LibrarySupportWorld.h"

#include "host/Log.h"
#include "host/ScriptEntityNatives.h"
#include "host/ScriptPlayerNatives.h"
#include "platform/Hook.h"
#include "platform/System.h"

namespace scriptlib::support {

bool WaitUntilLoaded(const std::function<bool()>& loaded, std::uint32_t stepMs,
                     const std::function<void()>& onFailedCheck) {
    const std::uint32_t start = platform::GetTickCount();
    while (!loaded()) {
        // Unsigned difference: correct across the tick counter's wrap.
        if (platform::GetTickCount() - start >= kResourceWaitLimitMs)
            return false;
        if (onFailedCheck)
            onFailedCheck();
        scriptWait(stepMs);
    }
    return true;
}

Handle PlayerPed() {
    return PedOfPlayer(LocalPlayerId());
}

bool LoadAnimDictionary(const std::string& dictionary) {
    RequestAnimDict(dictionary.c_str());
    if (WaitUntilLoaded([&] { return AnimDictHasLoaded(dictionary.c_str()); }, 0))
        return true;
    Logger::Write(Logger::Get(), Warning,
                  "[Chaiscript] Gave up waiting for the animation dict: ", dictionary);
    return false;
}

} // namespace scriptlib::support
