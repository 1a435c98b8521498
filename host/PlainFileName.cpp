#include "host/PlainFileName.h"

#include <string>

namespace {

constexpr std::size_t kMaxNameBytes = 255;

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsDeviceName(std::string_view name) {
    // Windows ignores the extension and trailing spaces of device names.
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.remove_suffix(1);
    std::string upper;
    for (char c : base)
        upper += Upper(c);
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (upper == device)
            return true;
    if (upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0))
        return upper[3] >= '0' && upper[3] <= '9';
    return false;
}

} // namespace

const char* PlainFileNameProblem(std::string_view name) {
    if (name.empty())
        return "the name is empty";
    if (name.size() > kMaxNameBytes)
        return "the name is too long";
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return "the name holds a control character";
        if (c == '/' || c == '\\')
            return "the name holds a path separator";
        if (c == ':')
            return "the name holds a drive or stream separator";
        if (c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*')
            return "the name holds a character Windows does not allow";
    }
    if (name.back() == '.' || name.back() == ' ')
        return "the name ends with a dot or a space";
    if (IsDeviceName(name))
        return "the name is a device name";
    return nullptr;
}
