// The strings the engine makes live in their value's box: copies of them
// stay apart, a reference a host function gives out to one keeps its box
// alive, and their memory charges and footprints are those of a box plus a
// string of their own.
#include "chai/ChaiScript.h"
#include "chai/Footprint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What a box counts for in the budget; a string value adds the string and
// its capacity.
constexpr std::size_t kBox = 64;

std::size_t StringBytes(const chai::Value& v) {
    return kBox + sizeof(std::string) + v.as<std::string>().capacity();
}

class StringCharges : public ::testing::TestWithParam<std::size_t> {};

TEST_P(StringCharges, AreABoxAndTheStringWhetherMadeOrCopied) {
    const std::string text(GetParam(), 'q');
    chai::MemoryBudget budget;
    budget.left = std::size_t{1} << 20;
    budget.max_size = std::size_t{1} << 20;
    chai::MemoryScope scope(&budget);

    std::size_t before = budget.left;
    chai::Value made = chai::Value::make(text);
    EXPECT_EQ(made.as<std::string>(), text);
    EXPECT_EQ(before - budget.left, StringBytes(made));

    before = budget.left;
    chai::Value copy = made.clone();
    EXPECT_EQ(copy.as<std::string>(), text);
    EXPECT_NE(&copy.as<std::string>(), &made.as<std::string>());
    EXPECT_EQ(before - budget.left, StringBytes(copy));

    before = budget.left;
    chai::Value made_in_place = chai::Value::make_text(text.data(), text.size());
    EXPECT_EQ(made_in_place.as<std::string>(), text);
    EXPECT_EQ(before - budget.left, StringBytes(made_in_place));

    EXPECT_EQ(chai::footprint({&made}, SIZE_MAX), StringBytes(made));
    EXPECT_EQ(chai::footprint({&made, &copy}, SIZE_MAX), StringBytes(made) + StringBytes(copy));
}

// Empty, in the string's own buffer, just past it, and on the heap.
INSTANTIATE_TEST_SUITE_P(Lengths, StringCharges, ::testing::Values(0, 3, 15, 16, 100));

// A host function handing back a reference to its string argument.
std::string& Itself(std::string& s) {
    return s;
}

TEST(StringReferences, AReferenceResultKeepsTheStringsBoxAlive) {
    // A short string: it lies in the box's own storage.
    std::vector<chai::Value> args{chai::Value::make(std::string("short"))};
    std::weak_ptr<chai::Box> box = args[0].box_ptr();
    chai::Value ref = chai::detail::to_value<std::string&>(Itself(args[0].as<std::string>()), args);
    args.clear();
    ASSERT_FALSE(box.expired()) << "the reference outlived the string it refers to";
    EXPECT_EQ(&ref.as<std::string>(), &box.lock()->text);
    EXPECT_EQ(ref.as<std::string>(), "short");
    // Seen as sharing the string, not as a host's reference; counted once.
    EXPECT_EQ(ref.box().owner.get(), ref.box().ptr);
    ref = chai::Value(nullptr);
    EXPECT_TRUE(box.expired());
}

class HostStringReferences : public ::testing::Test {
protected:
    HostStringReferences() { engine.add(chai::fun(&Itself), "itself"); }
    chai::ChaiScript engine;
};

TEST_F(HostStringReferences, OutliveTheVariableTheyCameFrom) {
    // Strings made after the function returns reuse the freed blocks.
    EXPECT_EQ(
        engine.eval<std::string>("def f() { var s = to_string(12) + \"ab\"; itself(s) } "
                                 "var r = f(); var junk = []; "
                                 "for (var i = 0; i < 100; ++i) { junk.push_back(to_string(i)); } "
                                 "r"),
        "12ab");
}

TEST_F(HostStringReferences, ActOnTheStringAndAreNotReferencesOfTheHost) {
    EXPECT_EQ(engine.eval<std::string>("var s = to_string(1); itself(s) += \"x\"; s"), "1x");
    EXPECT_FALSE(engine.eval<bool>("is_var_reference(itself(s))"));
    EXPECT_FALSE(engine.eval<bool>("is_var_reference(s) || is_var_reference(\"lit\") || "
                                   "is_var_reference(to_string(3) + \"x\")"));
}

TEST(StringValues, CopiesAndJoinsLeaveTheOriginalAlone) {
    chai::ChaiScript engine;
    // A declaration copies; a join of a variable's string makes a new one.
    EXPECT_EQ(engine.eval<std::string>("var a = to_string(7); var b = a; b += \"y\"; "
                                       "var c = a + \"x\"; a + \",\" + b + \",\" + c"),
              "7,7y,7x");
    // A string in an object or a container is copied with it.
    EXPECT_EQ(engine.eval<std::string>("var o = Dynamic_Object(); o.s = to_string(5); "
                                       "var p = o; p.s += \"z\"; o.s + p.s"),
              "55z");
    EXPECT_EQ(engine.eval<std::string>("var v = [to_string(1)]; var w = v[0]; w += \"z\"; "
                                       "v[0] + w"),
              "11z");
    // An undefined variable takes a copy of the string assigned to it.
    EXPECT_EQ(engine.eval<std::string>("var n; n = to_string(4) + \"q\"; var m = n; n += \"r\"; "
                                       "m + n"),
              "4q4qr");
}

} // namespace
