#include "app/KeyNames.h"

#include "platform/KeyCodes.h"
#include "sim/KeyBindings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace {
using namespace platform;

const std::map<std::string, int>& Names() {
    static const std::map<std::string, int> names = {
        {"BACKSPACE", kVkBackspace},
        {"BACK", kVkBackspace},
        {"TAB", kVkTab},
        {"RETURN", kVkReturn},
        {"ENTER", kVkReturn},
        {"SHIFT", kVkShift},
        {"CTRL", kVkControl},
        {"CONTROL", kVkControl},
        {"ALT", kVkMenu},
        {"ESC", kVkEscape},
        {"ESCAPE", kVkEscape},
        {"SPACE", kVkSpace},
        {"PAGEUP", kVkPageUp},
        {"PAGEDOWN", kVkPageDown},
        {"LEFT", kVkLeft},
        {"UP", kVkUp},
        {"RIGHT", kVkRight},
        {"DOWN", kVkDown},
        {"NUMLOCK", kVkNumLock},
        {"CAPSLOCK", 0x14},
        {"HOME", 0x24},
        {"INSERT", 0x2D},
        {"DELETE", 0x2E},
        {"DEL", 0x2E},
        // The mouse: buttons, wheel steps and movement.
        {"MOUSE_LEFT", sim::kMouseLeft},
        {"MOUSE_RIGHT", sim::kMouseRight},
        {"WHEEL_UP", sim::kWheelUp},
        {"WHEEL_DOWN", sim::kWheelDown},
        {"MOUSE_MOVE_LEFT", sim::kMouseMoveLeft},
        {"MOUSE_MOVE_RIGHT", sim::kMouseMoveRight},
        {"MOUSE_MOVE_UP", sim::kMouseMoveUp},
        {"MOUSE_MOVE_DOWN", sim::kMouseMoveDown},
    };
    return names;
}
} // namespace

int KeyFromName(const std::string& name) {
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper.size() == 1 && (std::isalnum(static_cast<unsigned char>(upper[0])) != 0))
        return upper[0]; // letters and digits are their own key codes
    if (upper.size() > 2 && upper.compare(0, 2, "0X") == 0) {
        char* end = nullptr;
        long code = std::strtol(upper.c_str() + 2, &end, 16);
        return (*end == '\0' && code >= 0 && code <= 255) ? static_cast<int>(code) : -1;
    }
    if (upper.size() == 4 && upper.compare(0, 3, "NUM") == 0 && std::isdigit(upper[3]) != 0)
        return kVkNumpad0 + (upper[3] - '0');
    if (upper.size() >= 2 && upper[0] == 'F') {
        char* end = nullptr;
        long n = std::strtol(upper.c_str() + 1, &end, 10);
        if (*end == '\0' && n >= 1 && n <= 24)
            return kVkF1 + static_cast<int>(n) - 1;
    }
    auto it = Names().find(upper);
    return it == Names().end() ? -1 : it->second;
}
