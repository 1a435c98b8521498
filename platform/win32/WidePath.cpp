/*
 * Converts names between UTF-8 and wide strings through chai, checking only those going to wide.
 */
#include "platform/WidePath.h"

#include "chai/SystemPath.h"

namespace platform {

bool WidePath(std::string_view name, std::wstring& out) {
    // Cleared first, so a refused name leaves no earlier path in out.
    out.clear();
    if (!chai::is_utf8_name(name))
        return false;
    out = chai::system_path(name);
    return true;
}

std::string Utf8Name(std::wstring_view wide) {
    return chai::name_of_wide(wide);
}

} // namespace platform
