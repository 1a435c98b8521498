// Compound assignments to elements (`c[k] op= x`, a string's char
// included: s[k] is bound to its string, chai/TextChars.h), and the error
// of an index out of range.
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
    bool stored = false;
    Value l = index_target(*n.kids[0], nullptr, stored);
    return compound_to(n, std::move(l), r);
}

} // namespace chai
