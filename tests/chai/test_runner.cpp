// The `chai` command-line runner and the standard library loaded as a module.
#include "chai/ChaiScript.h"
#include "tests/chai/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

namespace {

struct RunResult {
    int code;
    std::string output;
};

RunResult run_chai(const std::string& args, const std::string& env = "") {
    std::string cmd = env + " " + CHAI_RUNNER_PATH + " " + args + " 2>&1";
    RunResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        r.output.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(Runner, EvaluatesFilesInOrderInOneEngine) {
    chai::test::TempDir dir;
    auto a = dir.write("a.chai", "global shared = 40;\ndef add2(x) { x + 2 }\n");
    auto b = dir.write("b.chai", "print(add2(shared));\n");
    auto r = run_chai(a + " " + b);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.output, "42\n");
}

TEST(Runner, ExitEndsTheProcessWithItsCode) {
    chai::test::TempDir dir;
    auto f = dir.write("exit.chai", "puts(\"before\");\nexit(3);\nprint(\"after\");\n");
    auto r = run_chai(f);
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.output, "before");
}

TEST(Runner, UncaughtErrorPrintsReportAndFails) {
    chai::test::TempDir dir;
    auto f = dir.write("bad.chai", "var a = 1;\nvar b = a / 0;\n");
    auto r = run_chai(f);
    EXPECT_NE(r.code, 0);
    EXPECT_NE(
        r.output.find("Error: \"Arithmetic error: divide by zero\" in '" + f + "' at (2, 11)"),
        std::string::npos)
        << r.output;
    EXPECT_NE(run_chai(dir.path() + "/missing.chai").code, 0);
}

TEST(Runner, UseReachesTheFolderOfChaiUsePath) {
    chai::test::TempDir dir;
    dir.write("lib/util.chai", "def triple(x) { x * 3 }\n");
    auto f = dir.write("main.chai", "use(\"util.chai\");\nprint(triple(5));\n");
    auto r = run_chai(f, "CHAI_USE_PATH=" + dir.path() + "/lib/");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output, "15\n");
    EXPECT_NE(run_chai(f, "CHAI_USE_PATH=" + dir.path() + "/elsewhere/").code, 0);
}

TEST(Runner, WithoutFilesEvaluatesStandardInputLineByLine) {
    auto r = run_chai("", "printf 'var a = 20\\na + 22\\nmissing\\nexit(4)\\n' |");
    EXPECT_EQ(r.code, 4);
    EXPECT_NE(r.output.find("eval> 42\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Can not find object: missing"), std::string::npos) << r.output;
}

TEST(StdlibModule, EngineLoadsTheStandardLibraryAsAModule) {
    chai::ChaiScript e(chai::LoadStdlibModule{}, chai::ModulePaths{CHAI_MODULE_DIR});
    EXPECT_EQ(e.eval<std::string>("to_string([1, 2].size() + 1)"), "3");
    EXPECT_EQ(e.eval<int>("def f(x) : x > 1 { x * 2 } f(4)"), 8);
    auto modules = e.loaded_modules();
    ASSERT_EQ(modules.size(), 1u);
    EXPECT_EQ(modules[0], "chaiscript_stdlib-" + chai::engine_version());
    // The module list is part of the state.
    auto with_module = e.get_state();
    e.set_state(chai::ChaiScript().get_state());
    EXPECT_TRUE(e.loaded_modules().empty());
    e.set_state(with_module);
    EXPECT_EQ(e.loaded_modules().size(), 1u);
}

TEST(StdlibModule, MissingModuleFailsConstruction) {
    chai::test::TempDir dir;
    EXPECT_THROW(chai::ChaiScript(chai::LoadStdlibModule{}, chai::ModulePaths{dir.path()}),
                 chai::exception::load_module_error);
}

} // namespace
