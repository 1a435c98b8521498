// The engine's own: included only inside chai/ and by the engine's own checks.
// A string's char bound in place, as the language binds it: s[k], a ranged
// for's variable over a string and the chars a sequence function hands its
// callback are chars of their own that know their string (the box's owner
// holds the string's box, its text_head the place k). A change made to one
// is written into the string at once, the string looked at again at each
// write (it may have grown, shrunk, changed type or become constant
// meanwhile): nothing points into the string's buffer, so nothing dangles.
// A declaration (`var c = s[0]`) copies the char as a plain char; a
// reference (`var c := s[0]`) or a parameter keeps it bound. Reading one
// gives the char it was made with or last set to.
#pragma once

#include "chai/Value.h"

#include <cstddef>

namespace chai {

// The char at `at` of the string `text` holds (at < its size), bound to it.
Value text_char(const Value& text, std::size_t at);

// Whether b is a char bound to a string: the only number whose box owns
// something while its value lies in the box.
inline bool is_text_char(const Box& b) {
    return b.owner && b.ptr == &b.num && b.kind == NumKind::Char;
}

// Writes b's char into its string: std::out_of_range when the string no
// longer reaches its place, a runtime_failure when the box no longer holds
// a string or holds a constant one.
void store_text_char(const Box& b);

// After a number's box has been written: a bound char goes to its string.
inline void wrote_number(const Box& b) {
    if (is_text_char(b)) [[unlikely]]
        store_text_char(b);
}

} // namespace chai
