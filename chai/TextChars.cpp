/*
 * Copies a string's char into a box of its own that keeps the string's box and the index, through
 * which a later write finds its place again.
 */
#include "chai/TextChars.h"

#include "chai/Errors.h"
#include "chai/Interpreter.h"

#include <stdexcept>
#include <string>

namespace chai {

Value text_char(const Value& text, std::size_t at) {
    Value v;
    Box& b = v.box();
    b.ops = ops_of<char>();
    b.kind = NumKind::Char;
    b.num.c = text.as<std::string>()[at];
    // Pointing at the box's own num is part of what is_text_char tests: without it wrote_number
    // would skip the string.
    b.ptr = &b.num;
    b.text_head.ull = at;
    b.owner = text.box_ptr();
    b.is_const = text.is_const();
    return v;
}

void store_text_char(const Box& b) {
    const Box& text = *static_cast<const Box*>(b.owner.get());
    if (!text.ops || !text.ptr || !same_ops_type(text.ops, ops_of<std::string>()))
        throw exception::runtime_failure("Mismatched types in equation");
    if (text.is_const)
        throw exception::runtime_failure("Error, cannot assign to constant value.");
    auto& s = *static_cast<std::string*>(text.ptr);
    const auto at = static_cast<std::size_t>(b.text_head.ull);
    // Index 3 fails once the string has shrunk to size 3.
    if (at >= s.size())
        throw std::out_of_range(index_out_of_range(static_cast<long long>(at), s.size()));
    s[at] = b.num.c;
}

} // namespace chai
