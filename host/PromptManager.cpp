#include "host/PromptManager.h"

#include "host/HudNatives.h"
#include "host/Log.h"
#include "host/NativeInvoke.h"
#include "host/WorldNatives.h"

#include <algorithm>
#include <memory>

using native::Invoke;

std::vector<Prompt> PromptList;

namespace {
constexpr std::uint64_t kSetEnabled = 0x8A0FB4D03A630D21;
constexpr std::uint64_t kSetVisible = 0x71215ACCFDE075EE;
constexpr std::uint64_t kDelete = 0x00EDE88D4D13CF59;
constexpr std::uint64_t kHoldCompleted = 0xE0F65F0640EF0617;
constexpr std::uint64_t kBeingPressed = 0xC7D70EAEF92EFF48;
} // namespace

PromptManager& PromptManager::Get() {
    static std::unique_ptr<PromptManager> manager(new PromptManager());
    return *manager;
}

void PromptManager::Create(const std::string& control, const std::string& label, int mode,
                           bool enabled, bool visible, const std::string& id, int holdMs) {
    GameHash controlHash = game::world::HashString(control.c_str());
    Handle prompt = Invoke<Handle>(0x04F97DE45A519419);
    Invoke(0xF4A5C4509BF923B1, prompt, 0);
    const char* text = game::hud::MakeLiteralString(label.c_str());
    Invoke(0x5DD02A8318420DD7, prompt, text);
    Invoke(0x0C718001B77CA468, prompt, 30.0f);
    Invoke(0xB5352B7494A08258, prompt, controlHash);
    switch (mode) {
    case 1:
        Invoke(0x94073D5CA3F16B7B, prompt, holdMs);
        break;
    case 3:
        Invoke(0x7B66E89312727274, prompt);
        break;
    case 4:
        Invoke(0xCC6656799977741B, prompt, 0);
        break;
    default:
        Invoke(0xEA5CCF4EEB2F82D1, prompt);
        break;
    }
    Invoke(0xF7AA2696A22AD8B9, prompt);
    Invoke(0x53CE46C01A089DA1, prompt, 1);
    Invoke(kSetEnabled, prompt, enabled);
    Invoke(kSetVisible, prompt, visible);
    if (!Invoke<bool>(0x347469FBDD1589A9, prompt))
        Logger::Write(Logger::Get(), Error, "Could not create the prompt!");
    PromptList.push_back({prompt, id});
}

void PromptManager::Remove(const std::string& id) {
    auto firstRemoved = std::remove_if(PromptList.begin(), PromptList.end(), [&](Prompt& p) {
        if (p.id != id)
            return false;
        Invoke(kDelete, p.handle);
        return true;
    });
    PromptList.erase(firstRemoved, PromptList.end());
    PromptList.shrink_to_fit();
}

void PromptManager::SetEnabledVisible(const std::string& id, bool on) {
    for (const Prompt& p : PromptList) {
        if (p.id != id)
            continue;
        Invoke(kSetEnabled, p.handle, on);
        Invoke(kSetVisible, p.handle, on);
    }
}

void PromptManager::Hide(const std::string& id) {
    SetEnabledVisible(id, false);
}

void PromptManager::Show(const std::string& id) {
    SetEnabledVisible(id, true);
}

void PromptManager::DisableSelect() {
    for (const Prompt& p : PromptList)
        if (p.id == "SelectObject")
            Invoke(kSetEnabled, p.handle, false);
}

bool PromptManager::Exists(const std::string& id) const {
    return std::any_of(PromptList.begin(), PromptList.end(),
                       [&](const Prompt& p) { return p.id == id; });
}

void PromptManager::ShowPlacementSet() {
    Hide("SelectObject");
    Hide("DeleteObject");
    Show("Rotate_left");
    Show("Rotate_right");
    Show("Place");
    Show("Quick_Place");
}

bool PromptManager::Check(const std::string& id, int kind) const {
    std::uint64_t test = kind == 1 ? kHoldCompleted : kind == 2 ? kBeingPressed : 0;
    if (test == 0)
        return false;
    for (const Prompt& p : PromptList)
        if (p.id == id && Invoke<bool>(test, p.handle))
            return true;
    return false;
}
