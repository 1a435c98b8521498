#include "entities/library/LibrarySupportHud.h"

namespace scriptlib::support {

const char* SubtitleFont(int number) {
    if (number < 0 || static_cast<std::size_t>(number) >= kSubtitleFonts.size())
        return kSubtitleFonts[0];
    return kSubtitleFonts[static_cast<std::size_t>(number)];
}

} // namespace scriptlib::support
