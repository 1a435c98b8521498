#include "editor_state/Editor.h"

#include "platform/System.h"

#include <cstdlib>

namespace {
constexpr std::uint32_t kUpkeepPeriodMs = 200;
constexpr int kFirstLightIdRange = 25000;
} // namespace

Editor::Editor()
    : upkeepTick(platform::GetTickCount() + kUpkeepPeriodMs),
      currentLight(pLight::Unscripted(std::rand() % kFirstLightIdRange, 255, 255, 255, 10.0f,
                                      100.0f, Vector3())) {}

Editor& Editor::Get() {
    static std::unique_ptr<Editor> editor(new Editor());
    return *editor;
}

namespace {
// The editor exists before the entry point runs.
const bool InitEditorPointer = (Editor::Get(), true);
} // namespace
