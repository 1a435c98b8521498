// Taking and setting an engine's state the way the entity script host does:
// register once, save, then per run bind the entity, restore and evaluate.
#include "chai/ChaiScript.h"
#include "tests/chai/Fixtures.h"
#include "tests/chai/TempDir.h"

#include <gtest/gtest.h>

namespace {

using chai::test::Entity;
using chai::test::Vector3;

// Two engines share one entity: registration receives the whole library, while runtime gets it
// only through set_state(saved). Both bind Object by reference, so entity is declared first and is
// therefore destroyed last, after the engines and the state that may refer to it.
struct Host {
    Host() {
        registration.add(chai::var(std::ref(entity)), "Object");
        registration.add(chai::user_type<Vector3>(), "Vector3");
        registration.add(chai::fun(&Vector3::x), "x");
        registration.add(chai::fun(&Entity::GetId), "GetId");
        registration.add(chai::fun(&Entity::SetPosition), "SetPosition");
        registration.add(chai::fun(&Entity::GetPosition), "GetPosition");
        registration.add_global(chai::var(3), "Registered");
        // Taken last, so the state holds everything registered above, Registered with the value 3
        // included.
        saved = registration.get_state();
    }
    void run(const std::string& path) {
        // The binding goes into the current scope, which set_state leaves alone, so it is still
        // there when the file is evaluated.
        runtime.add(chai::var(std::ref(entity)), "Object");
        runtime.set_state(saved);
        runtime.eval_file(path);
    }
    Entity entity;
    chai::ChaiScript registration;
    chai::EngineState saved;
    chai::ChaiScript runtime;
};

TEST(State, EveryRunStartsFromTheSavedLibrary) {
    chai::test::TempDir dir;
    std::string file = dir.write("s.chai", "def helper() { Registered + 1 }\n"
                                           "global runs = helper();\n"
                                           "Object.SetPosition(GetPosition(Object).x + 1.0, "
                                           "0.0, 0.0);\n");
    Host host;
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_THROW(host.run(file)) << "run " << i;
    // The entity lies outside the saved state, so its position carries over from run to run: three
    // runs add 1.0 each.
    EXPECT_EQ(host.entity.pos.x, 3.0f);
    // Without the restore the second definition clashes with the first.
    EXPECT_THROW(host.runtime.eval_file(file), chai::exception::eval_error);
}

TEST(State, TopLevelVarIsRedefinedButGlobalIsNot) {
    Host host;
    host.runtime.set_state(host.saved);
    host.runtime.eval("var x = 1;");
    host.runtime.set_state(host.saved);
    // The restore above kept the scope, so the first x still exists. Checking the reason makes
    // sure the failure is the redefinition and not some other evaluation error.
    try {
        host.runtime.eval("var x = 1;");
        FAIL() << "second var accepted";
    } catch (const chai::exception::eval_error& e) {
        EXPECT_EQ(e.reason, "Variable redefined 'x'");
    }
    host.runtime.eval("global y = 1;");
    host.runtime.set_state(host.saved);
    EXPECT_NO_THROW(host.runtime.eval("global y = 1;"));
    // No restore comes between this and the previous declaration: a global may be declared again
    // while it exists, unlike a var or a def.
    EXPECT_NO_THROW(host.runtime.eval("global y = 2;"));
}

TEST(State, RestoreDropsScriptDefinitionsAndKeepsTheScope) {
    Host host;
    auto& e = host.runtime;
    e.add(chai::var(std::ref(host.entity)), "Object");
    e.set_state(host.saved);
    e.eval("def f() { 1 } global g = 2; class K { } var local = 4;");
    // 1 from f, 2 from g and 4 from local, which shows all three are in place before the restore.
    EXPECT_EQ(e.eval<int>("f() + g + local"), 7);
    e.set_state(host.saved);
    EXPECT_THROW(e.eval("f()"), chai::exception::eval_error);
    EXPECT_THROW(e.eval("g"), chai::exception::eval_error);
    EXPECT_THROW(e.eval("K()"), chai::exception::eval_error);
    // The current scope is not part of the state: the binding and the var stay.
    host.entity.id = 5;
    // 5 is the id set after binding, seen through the reference; 4 is the surviving var and 3 the
    // restored global: 12.
    EXPECT_EQ(e.eval<int>("Object.GetId() + local + Registered"), 12);
}

TEST(State, ASavedStateIsNotChangedByLaterAdditions) {
    Host host;
    host.registration.add(chai::fun([] { return 1; }), "Late");
    host.registration.add_global(chai::var(1), "LateGlobal");
    // Shows that both additions took effect, so the errors after the restore come from the restore
    // itself.
    EXPECT_EQ(host.registration.eval<int>("Late() + LateGlobal"), 2);
    host.registration.set_state(host.saved);
    EXPECT_THROW(host.registration.eval("Late()"), chai::exception::eval_error);
    EXPECT_THROW(host.registration.eval("LateGlobal"), chai::exception::eval_error);
    EXPECT_EQ(host.registration.eval<int>("Registered"), 3);
}

TEST(State, RebindingARegisteredGlobalLeavesTheSavedStateAlone) {
    Host host;
    host.runtime.set_state(host.saved);
    // The := points the name at another box instead of assigning into the shared one. A plain
    // assignment would write into the box the saved state also holds.
    host.runtime.eval("var other = 9; Registered := other;");
    EXPECT_EQ(host.runtime.eval<int>("Registered"), 9);
    host.runtime.set_state(host.saved);
    EXPECT_EQ(host.runtime.eval<int>("Registered"), 3);
    EXPECT_EQ(host.registration.eval<int>("Registered"), 3);
}

TEST(State, UsedFilesArePartOfTheState) {
    chai::test::TempDir dir;
    dir.write("lib.chai", "global loads = loads + 1;");
    chai::ChaiScript e(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"});
    // The file reads loads before setting it, so the global must exist first.
    e.eval("global loads = 0;");
    auto before = e.get_state();
    // The second use of the same file does nothing, so loads rises from 0 to 1 only.
    e.eval("use(\"lib.chai\"); use(\"lib.chai\");");
    EXPECT_EQ(e.eval<int>("loads"), 1);
    // After the restore the file counts as unused and runs again. Global
    // objects are shared boxes, so the saved global sees the earlier change.
    e.set_state(before);
    e.eval("use(\"lib.chai\");");
    EXPECT_EQ(e.eval<int>("loads"), 2);
}

TEST(State, ChangedFilesAreReadAgain) {
    chai::test::TempDir dir;
    std::string file = dir.write("v.chai", "1");
    chai::ChaiScript e;
    EXPECT_EQ(e.eval_file<int>(file), 1);
    EXPECT_EQ(e.eval_file<int>(file), 1);
    // One byte longer than before, so the change shows in the size even if both writes get the
    // same modification time.
    dir.write("v.chai", "22");
    EXPECT_EQ(e.eval_file<int>(file), 22);
    // Same size, later modification time.
    dir.write("v.chai", "33");
    // Two quick writes may carry the same timestamp, and the size is still 2 bytes, so the time is
    // moved forward explicitly to make the change visible.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) +
                                               std::chrono::seconds(5));
    EXPECT_EQ(e.eval_file<int>(file), 33);
}

} // namespace
