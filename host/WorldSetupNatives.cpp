#include "host/WorldSetupNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

namespace game::worldsetup {

void RestoreAmbientPopulation() {
    Invoke(0x102E68B2024D536D, 1);
    Invoke(0x2E05208086BA0651);
    Invoke(0xF44D446D4E36DB87, 1);
    Invoke(0x1156C6EE7E82A98A, 1);
}

void SetWeatherTypeHeld(bool held) {
    Invoke(0xD74ACDF7DB8114AF, held);
}

void SetDoorStateOfModel(GameHash model, int state) {
    Invoke(0x6BAB9442830C7F53, model, state);
}

void AddClockHours(int hours) {
    Invoke(0xAB7C251C7701D336, hours, 0, 0);
}

void SetGameClockPaused(bool paused) {
    Invoke(0x4D1A590C92BF377E, paused, 0);
}

bool IsImapActive(GameHash area) {
    return Invoke<bool>(0xD779B9B910BD3B7C, area);
}

void RequestImap(GameHash area) {
    Invoke(0x59767C5A7A9AE6DA, area);
}

void RemoveImap(GameHash area) {
    Invoke(0x5A3E5CF7B4014B96, area);
}

} // namespace game::worldsetup
