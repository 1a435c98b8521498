// The interface a host uses: values by reference, user types, constructors,
// fields, "=", free and member functions, conversions and overloads.
#include "chai/ChaiScript.h"
#include "tests/chai/Fixtures.h"

#include <gtest/gtest.h>

namespace {

using chai::test::Entity;
using chai::test::Vector3;

// Exposes C++ types, functions and objects to a script engine, then checks from both sides that
// scripts and host see the same values. The fixture registers Vector3 and Entity operations on a
// fresh engine for each test and binds its own entity by reference, so script calls change a C++
// object the test can inspect directly. Script variables outlive a single eval, and several checks
// build on names declared by earlier ones, so their order matters.
void add_vector3(chai::ChaiScript& e) {
    e.add(chai::user_type<Vector3>(), "Vector3");
    e.add(chai::constructor<Vector3()>(), "Vector3");
    e.add(chai::constructor<Vector3(const Vector3&)>(), "Vector3");
    e.add(chai::constructor<Vector3(float, float, float)>(), "Vector3");
    e.add(chai::fun(&Vector3::x), "x");
    e.add(chai::fun(&Vector3::y), "y");
    e.add(chai::fun(&Vector3::z), "z");
    // Needed for scripts to assign one existing Vector3 to another, as in "d = b".
    e.add(chai::assign<Vector3>(), "=");
}

// Entity gets no user_type or constructor here: scripts reach an entity only through a name the
// host has bound.
void add_entity(chai::ChaiScript& e) {
    e.add(chai::fun(&Entity::GetId), "GetId");
    e.add(chai::fun(&Entity::GetPosition), "GetPosition");
    e.add(chai::fun(&Entity::SetPosition), "SetPosition");
    e.add(chai::fun(&Entity::SetName), "SetName");
    e.add(chai::fun(&Entity::Flag), "Flag");
}

class Embedding : public ::testing::Test {
protected:
    Embedding() {
        engine.set_print_handler([this](const std::string& s) { printed += s; });
        add_vector3(engine);
        add_entity(engine);
        entity.id = 17;
        entity.pos = Vector3(1, 2, 3);
        // std::ref makes the name refer to the fixture's entity. Binding a copy would leave entity
        // unchanged by script calls, and the checks on its fields would fail.
        engine.add(chai::var(std::ref(entity)), "Object");
    }
    chai::ChaiScript engine;
    Entity entity;
    std::string printed;
};

TEST_F(Embedding, Vector3ConstructorsFieldsAndAssignment) {
    EXPECT_EQ(engine.eval<float>("var a = Vector3(); a.x + a.y + a.z"), 0.0f);
    EXPECT_EQ(engine.eval<float>("var b = Vector3(1.5f, 2.0f, 3.0f); b.y"), 2.0f);
    // c is copy-constructed from b, so writing 9 to c.x must leave b.x at 1.5.
    EXPECT_EQ(engine.eval<float>("var c = Vector3(b); c.x = 9.0f; b.x"), 1.5f);
    // Fields are written in place; numbers of other types are converted.
    EXPECT_EQ(engine.eval<float>("b.z = 7; b.z += 0.5; b.z"), 7.5f);
    // "=" copies all three coordinates, and the copy does not alias.
    EXPECT_EQ(engine.eval<float>("var d = Vector3(); d = b; b.x = 4.0f; d.x * 100 + d.z"), 157.5f);
    // Integer arguments convert to the float parameters.
    auto v = engine.eval<Vector3>("Vector3(1, 2, 3)");
    EXPECT_EQ(v.z, 3.0f);
}

TEST_F(Embedding, MemberCallsOnBoundNameActOnTheRecord) {
    engine.eval("Object.SetPosition(4.0, 5.0, 6.0); Object.SetName(\"crate\"); Object.Flag(true)");
    EXPECT_EQ(entity.pos.x, 4.0f);
    EXPECT_EQ(entity.pos.z, 6.0f);
    EXPECT_EQ(entity.name, "crate");
    // Both forms return the id 17, hence 34.
    EXPECT_TRUE(entity.flagged);
    // Member form and free form reach the same operation; temporaries chain.
    EXPECT_EQ(engine.eval<int>("Object.GetId() + GetId(Object)"), 34);
    EXPECT_EQ(engine.eval<float>("Object.GetPosition().y"), 5.0f);
}

TEST_F(Embedding, AddingANameAgainRebindsIt) {
    Entity other;
    other.id = 99;
    engine.add(chai::var(std::ref(other)), "Object");
    EXPECT_EQ(engine.eval<int>("Object.GetId()"), 99);
    // Binding the name back also ends its reference to the local object before that goes out of
    // scope.
    engine.add(chai::var(std::ref(entity)), "Object");
    EXPECT_EQ(engine.eval<int>("Object.GetId()"), 17);
}

int sum15(int a, int b, int c, int d, int e, int f, int g, int h, int i, int j, int k, int l, int m,
          int n, int o) {
    return a + b + c + d + e + f + g + h + i + j + k + l + m + n + o;
}

TEST_F(Embedding, FreeFunctionsConvertArgumentsAndResults) {
    engine.add(chai::fun(&sum15), "Sum15");
    // The int 7 becomes unsigned and the float 2.9 a double, which int() truncates to 2, so the
    // pieces join as "s", "T", "7", "2".
    engine.add(chai::fun([](bool b, unsigned u, double d, const std::string& s) {
                   return s + (b ? "T" : "F") + std::to_string(u) + std::to_string(int(d));
               }),
               "Mix");
    // The function returns a size_t, which eval<int> converts on the way out.
    engine.add(chai::fun([](const char* text) { return std::string(text).size(); }), "Length");
    engine.add(chai::fun([](Vector3& v, float dx) { v.x += dx; }), "Nudge");
    engine.add(chai::fun([](const Vector3& v) { return v.x + v.y + v.z; }), "Total");
    engine.add(chai::fun([]() { return Vector3(1, 1, 1); }), "One");
    EXPECT_EQ(engine.eval<int>("Sum15(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15)"), 120);
    EXPECT_EQ(engine.eval<std::string>("Mix(true, 7, 2.9f, \"s\")"), "sT72");
    EXPECT_EQ(engine.eval<float>("var p = One(); Nudge(p, 2); p.x"), 3.0f);
    EXPECT_EQ(engine.eval<int>("Length(\"four\")"), 4);
    EXPECT_EQ(engine.eval<float>("Total(Vector3(1.0f, 2.0f, 3.0f))"), 6.0f);
    // A by-reference parameter reaches the record's own field.
    engine.add(chai::fun([](Entity& e) -> Vector3& { return e.pos; }), "PosRef");
    // pos.x starts at 1 in the fixture, so 11 shows that Nudge changed the entity itself through
    // the returned reference. A copy would have left it at 1.
    engine.eval("Nudge(Object.PosRef(), 10)");
    EXPECT_EQ(entity.pos.x, 11.0f);
}

TEST_F(Embedding, OverloadsAreToldApartByCountAndType) {
    engine.add(chai::fun([](int) { return std::string("int"); }), "Kind");
    engine.add(chai::fun([](const std::string&) { return std::string("string"); }), "Kind");
    engine.add(chai::fun([](int, int) { return std::string("two"); }), "Kind");
    engine.add(chai::fun([](const Vector3&) { return std::string("vector"); }), "Kind");
    EXPECT_EQ(engine.eval<std::string>("Kind(1) + Kind(\"a\") + Kind(1, 2) + Kind(Vector3())"),
              "intstringtwovector");
    // A double converts to the int overload when nothing matches exactly.
    EXPECT_EQ(engine.eval<std::string>("Kind(2.5)"), "int");
    // Unlike a double, a bool is not converted to the int overload, so no candidate is left and
    // the call fails.
    EXPECT_THROW(engine.eval("Kind(true)"), chai::exception::eval_error);
}

TEST_F(Embedding, OperationsOfOtherTypesAndGlobals) {
    engine.add(chai::user_type<chai::test::Wrapper>(), "Wrapper");
    engine.add(chai::fun([](chai::test::Wrapper&, int a) { return a * 2; }), "Twice");
    engine.add(chai::var(chai::test::Wrapper{}), "w");
    EXPECT_EQ(engine.eval<int>("w.Twice(4)"), 8);
    engine.add_global(chai::var(40), "Answer");
    // The name is read inside a function body, which is where a global must be visible.
    EXPECT_EQ(engine.eval<int>("def read() { Answer + 2 } read()"), 42);
    EXPECT_EQ(engine.eval<std::string>("type_name(w)"), "Wrapper");
}

TEST_F(Embedding, ResultsUnboxWithConversions) {
    EXPECT_EQ(engine.eval<int>("1 + 2"), 3);
    EXPECT_EQ(engine.eval<double>("1 + 2"), 3.0);
    EXPECT_EQ(engine.eval<std::string>("\"a\" + \"b\""), "ab");
    EXPECT_TRUE(engine.eval<bool>("1 < 2"));
    // The script itself succeeds; the failure comes from unboxing its string as an int, hence a
    // different exception from a failed call.
    EXPECT_THROW(engine.eval<int>("\"text\""), chai::bad_boxed_cast);
    // The reference points at the script variable's own storage, so the 8 written from C++ is what
    // the next eval reads.
    int& ref = engine.eval<int&>("var shared = 5; shared");
    ref = 8;
    EXPECT_EQ(engine.eval<int>("shared"), 8);
}

// Uses its own engine because the fixture already registers the constructors and fields that must
// be absent here. Host functions can still make and read the value, giving y = 2, while
// construction and field access from the script fail.
TEST(EmbeddingTypeOnly, AnEngineWithOnlyTheTypeNameCannotBuildOrReadIt) {
    chai::ChaiScript e;
    e.add(chai::user_type<Vector3>(), "Vector3");
    e.add(chai::fun([]() { return Vector3(1, 2, 3); }), "GetPlayerPosition");
    e.add(chai::fun([](const Vector3& v) { return v.y; }), "Y");
    EXPECT_EQ(e.eval<float>("var p = GetPlayerPosition(); Y(p)"), 2.0f);
    EXPECT_THROW(e.eval("Vector3(1.0f, 2.0f, 3.0f)"), chai::exception::eval_error);
    EXPECT_THROW(e.eval("GetPlayerPosition().x"), chai::exception::eval_error);
}

} // namespace
