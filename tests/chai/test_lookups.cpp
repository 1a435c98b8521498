// Look-ups the evaluator makes faster than a plain search: Map keys compared
// in place (the order must stay std::string's), and the per-run caches of
// names and of the overload each call site goes to (many busy sites share
// the caches' slots and must never get another site's answer).
#include "tests/chai/ScriptRun.h"

#include "chai/Function.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;

TEST(MapKeyOrder, AgreesWithStringComparison) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"", ""},
        {"", "a"},
        {"a", "b"},
        {"k1", "k10"},
        {"k10", "k9"},
        {"abcdefgh", "abcdefgh"},
        {"abcdefgh", "abcdefghi"},
        {"abcdefgh0", "abcdefgh1"},
        {"abcdefghijklmnop", "abcdefghijklmnoq"},
        {"abcdefghijklmnopq", "abcdefghijklmnop"},
        {"Zebra", "apple"},
        {"\x7f", "\x80"},
        {"a\xff", "a\x01"},
        {"\xff\xff\xff\xff\xff\xff\xff\xfe", "\xff\xff\xff\xff\xff\xff\xff\xff"},
        {"12345678\x90", "12345678\x10"},
        {"a\0b"s, "a\0c"s},
        {"a\0"s, "a"},
    };
    const chai::KeyLess less;
    for (const auto& [a, b] : pairs) {
        EXPECT_EQ(less(a, b), a < b) << '"' << a << "\" < \"" << b << '"';
        EXPECT_EQ(less(b, a), b < a) << '"' << b << "\" < \"" << a << '"';
    }
}

using Case = chai::test::ScriptCase;

CHAI_RESULT_TABLE(Lookups, GiveExpectedResult)

INSTANTIATE_TEST_SUITE_P(
    MapOrder, Lookups,
    ::testing::Values(
        Case{"var m = Map(); m[\"k10\"] = 1; m[\"k9\"] = 2; m[\"k1\"] = 3; m[\"\"] = 4; "
             "m[\"K\"] = 5; m",
             "[<, 4>, <K, 5>, <k1, 3>, <k10, 1>, <k9, 2>]"},
        Case{"var m = Map(); m[\"abcdefgh1\"] = 1; m[\"abcdefgh\"] = 2; m[\"abcdefgh0\"] = 3; "
             "m[\"abcdefg\"] = 4; m",
             "[<abcdefg, 4>, <abcdefgh, 2>, <abcdefgh0, 3>, <abcdefgh1, 1>]"},
        // A key read back after being written through [] is the same entry.
        Case{"var m = Map(); for (var i = 0; i < 300; ++i) { m[\"k\" + to_string(i % 100)] = i; } "
             "var s = 0; for (var i = 0; i < 100; ++i) { s += m[\"k\" + to_string(i)]; } "
             "to_string(m.size()) + \" \" + to_string(s)",
             "100 24950"}));

// Call sites far more than the caches have slots, each calling overloaded
// functions with arguments whose types change from call to call: every
// call must reach the overload its arguments pick.
std::string many_sites_script() {
    std::string s = "def f(int x) { 1 } def f(string x) { 10 } def f(double x) { 100 }\n"
                    "def g(int x) { 1000 } def g(string x) { 10000 }\n"
                    "var a = [1, \"s\", 2.5]; var total = 0;\n"
                    "for (var i = 0; i < 3; ++i) {\n";
    for (int k = 0; k < 40; ++k)
        s += "  for (var j = 0; j < 6; ++j) { var v = a[j % 3]; total += f(v); "
             "total += v.f(); total += g(a[j % 2]); }\n";
    s += "}\ntotal";
    return s;
}

TEST(CallSites, ManySitesPickTheirOwnOverloads) {
    // One inner loop: f of int, string, double twice over, called and as a
    // method; g of int and string three times each.
    const long long per_loop = 2 * 2 * (1 + 10 + 100) + 3 * 1000 + 3 * 10000;
    EXPECT_EQ(chai::test::result_of(many_sites_script()), std::to_string(3 * 40 * per_loop));
}

} // namespace
