// String operations.
#include "chai/Limits.h"
#include "chai/Native.h"
#include "chai/stdlib/Library.h"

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
}

} // namespace

void add_strings(Tables& t) {
    t.add_function("size", fun([](const S& s) { return s.size(); }));
    t.add_function("length", fun([](const S& s) { return s.size(); }));
    t.add_function("empty", fun([](const S& s) { return s.empty(); }));
    t.add_function("clear", fun([](S& s) { s.clear(); }));
    // The characters as a string of their own: scripts have no char pointers.
    t.add_function("c_str", fun([](const S& s) { return s; }));
    t.add_function("data", fun([](const S& s) { return s; }));
    t.add_function("substr",
                   fun([](const S& s, size_t pos, size_t len) { return s.substr(pos, len); }));
    t.add_function("find", fun([](const S& s, const S& f) { return s.find(f); }));
    t.add_function("find", fun([](const S& s, const S& f, size_t pos) { return s.find(f, pos); }));
    t.add_function("rfind", fun([](const S& s, const S& f) { return s.rfind(f); }));
    t.add_function("rfind",
                   fun([](const S& s, const S& f, size_t pos) { return s.rfind(f, pos); }));
    t.add_function("find_first_of", fun([](const S& s, const S& f) { return s.find_first_of(f); }));
    t.add_function("find_last_of", fun([](const S& s, const S& f) { return s.find_last_of(f); }));
    t.add_function("find_first_not_of",
                   fun([](const S& s, const S& f) { return s.find_first_not_of(f); }));
    t.add_function("find_last_not_of",
                   fun([](const S& s, const S& f) { return s.find_last_not_of(f); }));
    t.add_function("push_back", fun([](S& s, char c) {
                       grow(s, 1);
                       s.push_back(c);
                   }));
    t.add_function("+", fun([](const S& a, const S& b) {
                       check_size(a.size() + b.size());
                       return a + b;
                   }));
    t.add_function("+=", fun([](S& a, const S& b) -> S& {
                       grow(a, b.size());
                       return a += b;
                   }));
    t.add_function("+=", fun([](S& a, char b) -> S& {
                       grow(a, 1);
                       return a += b;
                   }));
    t.add_function("==", fun([](const S& a, const S& b) { return a == b; }));
    t.add_function("!=", fun([](const S& a, const S& b) { return a != b; }));
    t.add_function("<", fun([](const S& a, const S& b) { return a < b; }));
    t.add_function(">", fun([](const S& a, const S& b) { return a > b; }));
    t.add_function("<=", fun([](const S& a, const S& b) { return a <= b; }));
    t.add_function(">=", fun([](const S& a, const S& b) { return a >= b; }));
    t.add_function("trim", fun([](const S& s) { return trim_right(trim_left(s)); }));
    t.add_function("ltrim", fun([](const S& s) { return trim_left(s); }));
    t.add_function("rtrim", fun([](const S& s) { return trim_right(s); }));
    t.add_function("string", fun([]() { return S(); }));
    t.add_function("string", fun([](const S& s) { return s; }));
}

} // namespace chai::stdlib
