// The helpers that give a new container give it elements of its own: a
// change made through the new container's element leaves the source's as
// it was, for every kind of element (but concat's first Vector, whose
// elements concat shares as `var r = v` does: test_chai7_edges). An element's own copy is made as a
// declaration makes one, so what such a copy shares (the elements of a
// Vector or Map element) is shared the same way.
#include "ScriptRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using chai::test::result_of;

// A helper's call on the Vector `v`, and where the source's first element
// lies in what it gives (E stands for that place).
struct Helper {
    const char* call;
    const char* element;
};

const Helper kHelpers[] = {
    {"take(v, 1)", "r[0]"},
    {"drop(v, 0)", "r[0]"},
    {"reverse(v)", "r[1]"},
    {"v.reverse()", "r[1]"},
    {"concat([0], v)", "r[1]"},
    {"filter(v, fun(x) { true })", "r[0]"},
    {"map(v, fun(x) { x })", "r[0]"},
    {"take_while(v, fun(x) { true })", "r[0]"},
    {"drop_while(v, fun(x) { false })", "r[0]"},
    {"zip(v, v)", "r[0][0]"},
    {"zip_with(fun(a, b) { a }, v, v)", "r[0]"},
    {"collate(v[0], 0)", "r[0]"},
    {"take(range(v), 1)", "r[0]"},
    {"drop(range(v), 0)", "r[0]"},
    {"filter(range(v), fun(x) { true })", "r[0]"},
    {"concat(range(v), [0])", "r[0]"},
};

// An element kind, a change made through E, and what `read` (after the
// element) gives before and after the change.
struct Change {
    const char* element;
    const char* change;
    const char* read;
    const char* before;
    const char* after;
};

const Change kChanges[] = {
    {"1", "E = 50", "", "1", "50"},
    {"1", "++E", "", "1", "2"},
    {"1.5", "E *= 2", "", "1.5", "3"},
    {"\"ab\"", "E += \"!\"", "", "ab", "ab!"},
    {"\"ab\"", "E = \"zz\"", "", "ab", "zz"},
    {"[1]", "E.push_back(2)", ".size()", "1", "2"},
    {"[1]", "E = [7, 8]", ".size()", "1", "2"},
    {"[\"k\": 1]", "E[\"n\"] = 2", ".size()", "1", "2"},
    {"[\"k\": 1]", "E.erase(\"k\")", ".size()", "1", "0"},
    {"P()", "E.x = 5", ".x", "1", "5"},
    {"P()", "E.x += 5", ".x", "1", "6"},
};

std::string replaced(std::string text, const std::string& what, const std::string& by) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
    return text;
}

std::string script_for(const Helper& h, const Change& c, const std::string& ending) {
    return "class P { var x; def P() { this.x = 1 } }\n"
           "var v = [" +
           std::string(c.element) + ", " + c.element + "]\nvar r = " + h.call + "\n" +
           replaced(c.change, "E", h.element) + "\n" + ending;
}

TEST(OwnElements, AChangeThroughANewContainerLeavesTheSource) {
    for (const Helper& h : kHelpers)
        for (const Change& c : kChanges) {
            const std::string source = "to_string(v[0]" + std::string(c.read) + ")";
            const std::string made = "to_string(" + std::string(h.element) + c.read + ")";
            SCOPED_TRACE(script_for(h, c, ""));
            EXPECT_EQ(result_of(script_for(h, c, source)), c.before);
            EXPECT_EQ(result_of(script_for(h, c, made)), c.after);
        }
}

// The element's own copy shares what a declaration's copy shares: a change
// to an element of a Vector or Map element reaches the source through the
// new container exactly when it does through `var e = v[0]`.
TEST(OwnElements, NestedElementsAreSharedAsADeclarationSharesThem) {
    const char* nested[][2] = {
        {"[[1]]", "E[0] = 9"},
        {"[[\"k\": 1]]", "E[\"k\"] = 9"},
        {"[[[1]]]", "E[0].push_back(9)"},
    };
    for (const Helper& h : kHelpers)
        for (auto& [elements, change] : nested) {
            const std::string start = "var v = " + std::string(elements) + "\nv.push_back(0)\n";
            const std::string through_helper = start + "var r = " + h.call + "\n" +
                                               replaced(change, "E", h.element) +
                                               "\nto_string(v[0])";
            const std::string through_declaration =
                start + "var e = v[0]\n" + replaced(change, "E", "e") + "\nto_string(v[0])";
            SCOPED_TRACE(through_helper);
            EXPECT_EQ(result_of(through_helper), result_of(through_declaration));
        }
}

} // namespace
