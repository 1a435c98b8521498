// String operations.
#include "chai/Charges.h"
#include "chai/Interpreter.h"
#include "chai/Limits.h"
#include "chai/Native.h"
#include "chai/stdlib/Library.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

namespace chai::stdlib {

namespace {
using S = std::string;

S trim_left(const S& s) {
    size_t i = s.find_first_not_of(" \t\r\n");
    return i == S::npos ? S() : s.substr(i);
}
S trim_right(const S& s) {
    size_t i = s.find_last_not_of(" \t\r\n");
    return i == S::npos ? S() : s.substr(0, i + 1);
}
// Text about to grow by n characters: counted against the run's limits.
void grow(const S& s, size_t n) {
    check_size(s.size() + n);
    charge_memory(n);
    check_growth_of(s, n);
}

// Work on n characters of text, counted as steps of the run.
void read_text(size_t n) {
    charge_steps(n / kTextBytesPerStep);
}

// The place i of a string's char (up to its end, when `to_end`), or the
// error of an index out of range, as the Vector's insert_at and erase_at
// raise it.
size_t char_place(const S& s, long long i, bool to_end) {
    if (i < 0 || static_cast<size_t>(i) > s.size() ||
        (!to_end && static_cast<size_t>(i) == s.size()))
        throw std::out_of_range(index_out_of_range(i, s.size()));
    return static_cast<size_t>(i);
}

// The first place of `needle` in `hay`, or null, in time linear in both:
// glibc's memmem where there is one, Boyer-Moore elsewhere.
const char* find_bytes(const char* hay, size_t hay_size, const char* needle, size_t needle_size) {
#ifdef __GLIBC__
    return static_cast<const char*>(memmem(hay, hay_size, needle, needle_size));
#else
    const char* end = hay + hay_size;
    const char* hit =
        std::search(hay, end, std::boyer_moore_searcher(needle, needle + needle_size));
    return hit == end ? nullptr : hit;
#endif
}

// The searches take time in proportion to the text and what is looked for
// (std::string's own may take their product).
size_t find_text(const S& s, const S& f, size_t pos) {
    read_text(s.size() + f.size());
    if (pos > s.size())
        return S::npos;
    if (f.empty())
        return pos;
    const char* hit = find_bytes(s.data() + pos, s.size() - pos, f.data(), f.size());
    return hit ? static_cast<size_t>(hit - s.data()) : S::npos;
}

size_t rfind_text(const S& s, const S& f, size_t pos) {
    read_text(s.size() + f.size());
    if (f.size() > s.size())
        return S::npos;
    const size_t start = std::min(pos, s.size() - f.size());
    // Short searches as std::string does them; long ones forwards in the
    // reversed text, which takes time in proportion to its length.
    if ((start + 1) * f.size() <= 4096 || f.empty())
        return s.rfind(f, pos);
    const size_t end = start + f.size();
    check_size(end);
    charge_memory(end + f.size());
    const S hay(s.rbegin() + static_cast<std::ptrdiff_t>(s.size() - end), s.rend());
    const S needle(f.rbegin(), f.rend());
    const char* hit = find_bytes(hay.data(), hay.size(), needle.data(), needle.size());
    if (!hit)
        return S::npos;
    return end - static_cast<size_t>(hit - hay.data()) - f.size();
}

// a <=> b, counted by what it reads.
int compared(const S& a, const S& b) {
    if (a.size() >= kTextBytesPerStep && b.size() >= kTextBytesPerStep)
        read_text(std::min(a.size(), b.size()));
    return a.compare(b);
}

// find_first_of and its kind: the characters of `set` in a table.
struct CharSet {
    bool in[256] = {};
    explicit CharSet(const S& set) {
        for (char c : set)
            in[static_cast<unsigned char>(c)] = true;
    }
    bool has(char c) const { return in[static_cast<unsigned char>(c)]; }
};

size_t first_of(const S& s, const S& set, bool want) {
    read_text(s.size() + set.size());
    const CharSet cs(set);
    for (size_t i = 0; i < s.size(); ++i)
        if (cs.has(s[i]) == want)
            return i;
    return S::npos;
}

size_t last_of(const S& s, const S& set, bool want) {
    read_text(s.size() + set.size());
    const CharSet cs(set);
    for (size_t i = s.size(); i-- > 0;)
        if (cs.has(s[i]) == want)
            return i;
    return S::npos;
}

} // namespace

void add_strings(Tables& t) {
    t.add_function("size", fun([](const S& s) { return s.size(); }));
    t.add_function("length", fun([](const S& s) { return s.size(); }));
    t.add_function("empty", fun([](const S& s) { return s.empty(); }));
    t.add_function("clear", fun([](S& s) { s.clear(); }));
    // The characters as a string of their own: scripts have no char pointers.
    t.add_function("c_str", fun([](const S& s) {
                       read_text(s.size());
                       return s;
                   }));
    t.add_function("data", fun([](const S& s) {
                       read_text(s.size());
                       return s;
                   }));
    t.add_function("reverse", fun([](const S& s) {
                       read_text(s.size());
                       return S(s.rbegin(), s.rend());
                   }));
    t.add_function("substr", fun([](const S& s, size_t pos, size_t len) {
                       read_text(std::min(len, s.size()));
                       return s.substr(pos, len);
                   }));
    t.add_function("find", fun([](const S& s, const S& f) { return find_text(s, f, 0); }));
    t.add_function("find",
                   fun([](const S& s, const S& f, size_t pos) { return find_text(s, f, pos); }));
    t.add_function("rfind", fun([](const S& s, const S& f) { return rfind_text(s, f, S::npos); }));
    t.add_function("rfind",
                   fun([](const S& s, const S& f, size_t pos) { return rfind_text(s, f, pos); }));
    t.add_function("find_first_of",
                   fun([](const S& s, const S& f) { return first_of(s, f, true); }));
    t.add_function("find_last_of", fun([](const S& s, const S& f) { return last_of(s, f, true); }));
    t.add_function("find_first_not_of",
                   fun([](const S& s, const S& f) { return first_of(s, f, false); }));
    t.add_function("find_last_not_of",
                   fun([](const S& s, const S& f) { return last_of(s, f, false); }));
    t.add_function("push_back", fun([](S& s, char c) {
                       grow(s, 1);
                       s.push_back(c);
                   }));
    // The chars after the place move: work on them counted as steps.
    t.add_function("erase_at", fun([](S& s, long long i) {
                       const size_t at = char_place(s, i, false);
                       read_text(s.size() - at);
                       s.erase(at, 1);
                   }));
    t.add_function("insert_at", fun([](S& s, long long i, char c) {
                       const size_t at = char_place(s, i, true);
                       grow(s, 1);
                       read_text(s.size() - at);
                       s.insert(at, 1, c);
                   }));
    t.add_function("+", fun([](const S& a, const S& b) {
                       check_size(a.size() + b.size());
                       read_text(a.size() + b.size());
                       return a + b;
                   }));
    t.add_function("+=", fun([](S& a, const S& b) -> S& {
                       grow(a, b.size());
                       read_text(b.size());
                       return a += b;
                   }));
    t.add_function("+=", fun([](S& a, char b) -> S& {
                       grow(a, 1);
                       return a += b;
                   }));
    t.add_function("==", fun([](const S& a, const S& b) { return compared(a, b) == 0; }));
    t.add_function("!=", fun([](const S& a, const S& b) { return compared(a, b) != 0; }));
    t.add_function("<", fun([](const S& a, const S& b) { return compared(a, b) < 0; }));
    t.add_function(">", fun([](const S& a, const S& b) { return compared(a, b) > 0; }));
    t.add_function("<=", fun([](const S& a, const S& b) { return compared(a, b) <= 0; }));
    t.add_function(">=", fun([](const S& a, const S& b) { return compared(a, b) >= 0; }));
    t.add_function("trim", fun([](const S& s) {
                       read_text(s.size());
                       return trim_right(trim_left(s));
                   }));
    t.add_function("ltrim", fun([](const S& s) {
                       read_text(s.size());
                       return trim_left(s);
                   }));
    t.add_function("rtrim", fun([](const S& s) {
                       read_text(s.size());
                       return trim_right(s);
                   }));
    t.add_function("string", fun([]() { return S(); }));
    t.add_function("string", fun([](const S& s) {
                       read_text(s.size());
                       return s;
                   }));
}

} // namespace chai::stdlib
