// Copies a script asks for by name (Vector(v), Map(m)), a string's
// erase_at and insert_at, and the values an assignment refuses: an
// undefined value (a Map's missing element) and ~ of a floating value.
#include "ScriptRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Case = chai::test::ScriptCase;
using chai::test::result_of;

// Vector(a) and Map(a) make the copy `var b = a` makes: each change made
// through b leaves a (or reaches it) as it does through the declaration's
// copy, and a change to b's own size never reaches a.
TEST(NamedCopies, AreTheCopyADeclarationMakes) {
    struct Row {
        const char* source;
        const char* copy;
        const char* change;
        const char* read;
    };
    const Row rows[] = {
        {"[1, \"s\", [2]]", "Vector(a)", "b.push_back(3)", "a.size()"},
        {"[1, \"s\", [2]]", "Vector(a)", "b[0] = 9", "a[0]"},
        {"[1, \"s\", [2]]", "Vector(a)", "b[1] += \"!\"", "a[1]"},
        {"[1, \"s\", [2]]", "Vector(a)", "b[2].push_back(5)", "a[2]"},
        {"[1, \"s\", [2]]", "Vector(a)", "b.erase_at(0)", "a"},
        {"[\"k\": 1, \"v\": [2]]", "Map(a)", "b[\"n\"] = 3", "a.size()"},
        {"[\"k\": 1, \"v\": [2]]", "Map(a)", "b[\"k\"] = 9", "a[\"k\"]"},
        {"[\"k\": 1, \"v\": [2]]", "Map(a)", "b[\"v\"].push_back(3)", "a[\"v\"]"},
        {"[\"k\": 1, \"v\": [2]]", "Map(a)", "b.erase(\"k\")", "a"},
    };
    for (const Row& r : rows) {
        const std::string start = "var a = " + std::string(r.source) + "\n";
        const std::string tail = std::string("\n") + r.change + "\nto_string(" + r.read + ")";
        const std::string named = start + "var b = " + r.copy + tail;
        const std::string declared = start + "var b = a" + tail;
        SCOPED_TRACE(named);
        EXPECT_EQ(result_of(named), result_of(declared));
    }
    EXPECT_EQ(result_of("var a = [1]; var b = Vector(a); b.push_back(2); to_string([a, b])"),
              "[[1], [1, 2]]");
    EXPECT_EQ(result_of("var a = [\"k\": 1]; var b = Map(a); b[\"n\"] = 2; to_string([a, b])"),
              "[[<k, 1>], [<k, 1>, <n, 2>]]");
}

CHAI_RESULT_TABLE(NamedCopyPlaces, AreContainersOfTheirOwn)
CHAI_RESULT_TABLE(TextPlaces, AreErasedAndInserted)
CHAI_ERROR_TABLE(RefusedValues, LeaveEverythingAsItWas)

// The copy is a container of its own wherever it goes, not only when a
// declaration takes it: changed in place, or passed to a function that
// changes its parameter (its elements are shared with the source, as a
// declaration's copy shares them).
INSTANTIATE_TEST_SUITE_P(
    Copies, NamedCopyPlaces,
    ::testing::Values(Case{"var a = [1]; Vector(a).push_back(2); a", "[1]"},
                      Case{"var a = [1]; def grow(v) { v.push_back(2) } grow(Vector(a)); a", "[1]"},
                      Case{"var a = [\"k\": 1]; Map(a)[\"n\"] = 2; a", "[<k, 1>]"},
                      Case{"var a = [\"k\": 1]; Map(a).erase(\"k\"); a", "[<k, 1>]"},
                      Case{"var a = [\"k\": 1]; def grow(m) { m[\"n\"] = 2 } grow(Map(a)); a",
                           "[<k, 1>]"}));

INSTANTIATE_TEST_SUITE_P(
    Strings, TextPlaces,
    ::testing::Values(
        Case{"var s = \"abc\"; s.erase_at(1); s", "ac"},
        Case{"var s = \"abc\"; s.erase_at(2); s.erase_at(0); s", "b"},
        Case{"var s = \"abc\"; s.insert_at(1, 'x'); s", "axbc"},
        Case{"var s = \"abc\"; s.insert_at(3, 'x'); s.insert_at(0, 'y'); s", "yabcx"},
        Case{"var s = \"\"; s.insert_at(0, 'q'); s", "q"},
        Case{"var s = \"abc\"; try { s.erase_at(3) } catch (out_of_range e) { s + \" \" + "
             "e.what() }",
             "abc Index out of range: 3 (size 3)"},
        Case{"var s = \"abc\"; try { s.insert_at(4, 'x') } catch (out_of_range e) { s + \" \" + "
             "e.what() }",
             "abc Index out of range: 4 (size 3)"},
        Case{"var s = \"abc\"; try { s.erase_at(-1) } catch (out_of_range e) { e.what() }",
             "Index out of range: -1 (size 3)"},
        // A refused assignment can be caught: the entries its sides name are
        // made (as reading them makes them), a value already there is kept.
        Case{"var m = [\"a\": 1]; try { m[\"x\"] = m[\"y\"] } catch (e) { } m.size()", "3"},
        Case{"var m = [\"a\": 1]; try { m[\"a\"] = m[\"y\"] } catch (e) { } [m.size(), m[\"a\"]]",
             "[2, 1]"},
        Case{"var m = Map(); var u; try { m[\"k\"] = u } catch (e) { } m.size()", "1"},
        // ~ of a floating value is an out_of_range.
        Case{"try { ~1.0 } catch (out_of_range e) { \"caught\" }", "caught"},
        Case{"var d = 2.5f; try { ~d } catch (out_of_range e) { \"caught\" }", "caught"}));

INSTANTIATE_TEST_SUITE_P(
    Assignments, RefusedValues,
    ::testing::Values(
        Case{"var m = Map(); m[\"x\"] = m[\"y\"]",
             "Missing clone or copy constructor for right hand side of equation"},
        Case{"var m = [\"a\": 1]; var n = Map(); n[\"x\"] = m[\"y\"]",
             "Missing clone or copy constructor for right hand side of equation"},
        Case{"var a; var b; b = a",
             "Missing clone or copy constructor for right hand side of equation"},
        Case{"var m = Map(); var u; m[\"k\"] = u",
             "Missing clone or copy constructor for right hand side of equation"},
        Case{"~1.0", "Arithmetic error: operator ~ is not defined for floating point values"}));

} // namespace
