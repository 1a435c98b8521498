// Compound assignments to elements (`c[k] op= x`), and assignments to a
// string's chars (`s[k] = c`, `s[k] op= x`, `++s[k]`): s[k] gives a copy of
// the char, which the assignment changes as any char and writes back into
// the string.
#include "chai/Interpreter.h"

#include <stdexcept>

namespace chai {

std::string index_out_of_range(long long k, std::size_t size) {
    return "Index out of range: " + std::to_string(k) + " (size " + std::to_string(size) + ")";
}

void Interp::fail_index(const Node& at, long long k, size_t size) const {
    fail_cpp(&at, std::out_of_range(index_out_of_range(k, size)));
}

Value Interp::compound_index(const Node& n) {
    Value r = eval(*n.kids[1]);
    CharPlace chars;
    bool stored = false;
    Value l = index_target(*n.kids[0], nullptr, stored, chars);
    Value result = compound_to(n, Value(l), r);
    if (chars.text.has_box())
        write_char(n, chars, l);
    return result;
}

void Interp::write_char(const Node& n, const CharPlace& place, const Value& copy) {
    if (place.text.is_const())
        fail(&n, "Error, cannot assign to constant value.");
    // The assignment may have run a script's own operator: the string is
    // looked at again as it is now.
    if (!place.text.is<std::string>() || !copy.is<char>())
        fail(&n, "Mismatched types in equation");
    auto& s = place.text.as<std::string>();
    if (place.at >= s.size())
        fail_index(n, static_cast<long long>(place.at), s.size());
    s[place.at] = copy.as<char>();
}

} // namespace chai
