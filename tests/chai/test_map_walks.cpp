// Scripts that change a Map or an object's attributes while it is being
// walked or while an element of it is in use: a ranged for, printing, the
// sequence functions and ranges walk what the container held when they
// started, and an element taken out stays usable however the container
// grows or shrinks. (Run under AddressSanitizer by tools/sanitize.sh.)
#include "tests/chai/ScriptRun.h"

#include <gtest/gtest.h>

namespace {

using Case = chai::test::ScriptCase;

CHAI_RESULT_TABLE(MapWalks, GiveExpectedResult)

INSTANTIATE_TEST_SUITE_P(
    RangedFor, MapWalks,
    ::testing::Values(
        // Erasing a key not walked yet and adding keys in the body.
        Case{"var m = [\"a\": 1, \"b\": 2, \"c\": 3]; var s = \"\"; "
             "for (p : m) { s += p.first; m.erase(\"b\"); m[\"z\" + p.first] = 1; } "
             "s + \" \" + to_string(m)",
             "abc [<a, 1>, <c, 3>, <za, 1>, <zb, 1>, <zc, 1>]"},
        // Erasing the key being walked, every one of them.
        Case{"var m = Map(); for (var i = 0; i < 50; ++i) { m[to_string(i)] = i } "
             "var n = 0; for (p : m) { m.erase(p.first); ++n } to_string(n) + \" \" + "
             "to_string(m.size())",
             "50 0"},
        // Erasing half of the keys while walking, then walking again.
        Case{"var m = Map(); for (var i = 0; i < 30; ++i) { m[to_string(i)] = i } "
             "for (p : m) { if (p.second % 2 == 0) { m.erase(p.first) } } m.keys()",
             "[1, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 3, 5, 7, 9]"},
        // The table grows far past its size at the start of the walk.
        Case{"var m = [\"k\": 0, \"j\": 1]; var walked = 0; "
             "for (p : m) { ++walked; for (var i = 0; i < 500; ++i) { m[p.first + to_string(i)] "
             "= i } } to_string(walked) + \" \" + to_string(m.size()) + \" \" + "
             "to_string(m[\"k499\"])",
             "2 1002 499"},
        // The pair's value is the element itself, also after erasing it.
        Case{"var m = [\"a\": 1, \"b\": 2]; for (p : m) { m.clear(); p.second += 10; "
             "m[p.first] = p.second } m",
             "[<b, 12>]"}));

INSTANTIATE_TEST_SUITE_P(
    ScriptCodeDuringAWalk, MapWalks,
    ::testing::Values(
        // A script to_string called while the Map is printed changes it.
        Case{"global gm = [\"a\": 1, \"b\": 2, \"c\": 3]; class C { var n; def C(k) { this.n = k "
             "} } def to_string(C c) { gm.erase(\"b\"); gm[\"q\" + to_string(c.n)] = 1; \"C\" + "
             "to_string(c.n) } gm[\"x\"] = C(1); gm[\"y\"] = C(2); "
             "to_string(gm) + \" \" + to_string(gm.keys())",
             "[<a, 1>, <b, 2>, <c, 3>, <x, C1>, <y, C2>] [a, c, q1, q2, x, y]"},
        Case{"global m = [\"k\": 1, \"j\": 2, \"i\": 3]; "
             "for_each(m, fun(p) { m.erase(p.first); m[p.first + \"2\"] = 0; }); m",
             "[<i2, 0>, <j2, 0>, <k2, 0>]"},
        Case{"global m = [\"a\": 1, \"b\": 2]; "
             "var firsts = map(m, fun(p) { m.clear(); m[\"z\"] = 5; p.first }); "
             "to_string(firsts) + \" \" + to_string(m)",
             "[a, b] [<z, 5>]"},
        Case{"var m = [\"b\": 2, \"a\": 1]; var r = range(m); m.clear(); var t = \"\"; "
             "while (!r.empty()) { t += r.front().first; r.pop_front(); } t",
             "ab"}));

INSTANTIATE_TEST_SUITE_P(
    ElementsInUse, MapWalks,
    ::testing::Values(
        // The right side fills the Map with a hundred more keys before the
        // left side's element is taken.
        Case{"global m = Map(); def fill() { for (var i = 0; i < 100; ++i) { m[to_string(i)] = i "
             "} 7 } m[\"k0\"] = fill(); to_string(m[\"k0\"]) + \" \" + to_string(m.size())",
             "7 101"},
        // ... or erases it, and the left side makes it again.
        Case{"var n = [\"a\": 1, \"b\": 2]; n[\"a\"] = n.erase(\"a\"); n", "[<a, 1>, <b, 2>]"},
        // An attribute's function adds attributes to its own object.
        Case{"var o = Dynamic_Object(); o.a = 1; "
             "o.f = fun[o]() { for (var i = 0; i < 40; ++i) { o[\"x\" + to_string(i)] = i } 3 }; "
             "to_string(o.f()) + \" \" + to_string(o.get_attrs().size())",
             "3 42"},
        Case{"var o = Dynamic_Object(); o.a = 1; o.b = 2; "
             "for (p : o.get_attrs()) { o[p.first + \"x\"] = 3 } o.get_attrs()",
             "[<a, 1>, <ax, 3>, <b, 2>, <bx, 3>]"}));

} // namespace
