#include "entities/ScriptTime.h"

#include "platform/Hook.h"

ScriptTimeBounds& ScriptTime() {
    static ScriptTimeBounds bounds;
    return bounds;
}

void WaitForGame(std::uint32_t milliseconds) {
    chai::PauseRunTime pause;
    scriptWait(milliseconds);
}
