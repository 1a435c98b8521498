#include "ui/TextField.h"

#include "host/Ticks.h"
#include "platform/KeyCodes.h"

namespace EditorUI {

TextEvent TextField::Key(std::string& text, std::uint32_t key, bool isUp, std::uint32_t tick) {
    if (key == platform::kVkBackspace) {
        if (!isUp)
            return TextEvent::None;
        if (!text.empty())
            text.pop_back();
        return TextEvent::Erased;
    }
    if (key == platform::kVkReturn && (isUp || options_.enterOn == EnterOn::PressOrRelease))
        return TextEvent::Enter;
    if (key == platform::kVkEscape)
        return TextEvent::Escape;
    if (!isUp)
        return TextEvent::None;
    const std::string typed = options_.keyText(static_cast<int>(key));
    if (typed.empty())
        return TextEvent::None;
    if (text.size() >= options_.maxLength || !GapPassed(tick))
        return TextEvent::Refused;
    lastCharacterTick_ = tick;
    text += typed;
    return TextEvent::Typed;
}

bool TextField::GapPassed(std::uint32_t tick) const {
    const std::uint32_t gap = options_.characterGapMs;
    return gap == 0 || ticks::Elapsed(tick, lastCharacterTick_, gap + 1);
}

} // namespace EditorUI
