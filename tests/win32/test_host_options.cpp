// The command line of kestrin-winhost, the program that plays the game
// process under Wine.
#include "winhost/HostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using winhost::HostOptions;
using winhost::ParseHostOptions;

namespace {

// An empty command line is valid and leaves these values in place.
TEST(HostOptionsTest, DefaultsLoadThePackagedLibraryWithTheStandInHook) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(ParseHostOptions({}, o, error));
    EXPECT_EQ(o.library, "Kestrin.asi");
    EXPECT_EQ(o.hook, "ScriptHookRDR2.dll");
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.frameMs, 16u);
    EXPECT_FALSE(o.printScreen);
    EXPECT_TRUE(o.inputFile.empty());
    EXPECT_EQ(o.cycles, 1);
    EXPECT_FALSE(o.exitLoaded);
    EXPECT_FALSE(o.clearWorld);
    // -1 lies outside the 0 to 1088 the option accepts, so "not given" stays distinct from an
    // explicit 0.
    EXPECT_EQ(o.tlsLeft, -1);
    EXPECT_TRUE(o.heapDump.empty());
    EXPECT_EQ(o.leakHandles, 0);
    EXPECT_TRUE(o.frameStats.empty());
}

// These options take no value, so each following argument is read as an option of its own. Asking
// for help is a successful parse that sets a flag; acting on it is left to the caller.
TEST(HostOptionsTest, ExitLoadedClearWorldAndHelpAreFlagsTheUsageLists) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(ParseHostOptions({"--exit-loaded", "--clear-world", "--help"}, o, error)) << error;
    EXPECT_TRUE(o.exitLoaded);
    EXPECT_TRUE(o.clearWorld);
    EXPECT_TRUE(o.help);
    // An option added to the parser should be added to this list too, or its absence from the
    // usage text goes unnoticed.
    const std::string usage = winhost::HostUsage();
    for (const char* option :
         {"--library", "--hook", "--input", "--frames", "--frame-ms", "--screen", "--cycles",
          "--exit-loaded", "--clear-world", "--tls-left", "--heap-dump", "--leak-handles",
          "--frame-stats", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(HostOptionsTest, ReadsEveryOption) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(ParseHostOptions(
        {"--library",  "x.dll",         "--hook",    "h.dll",       "--frames", "90",
         "--frame-ms", "0x10",          "--input",   "keys.txt",    "--screen", "--cycles",
         "10",         "--tls-left",    "0",         "--heap-dump", "heap.txt", "--leak-handles",
         "1",          "--frame-stats", "frames.txt"},
        o, error))
        << error;
    EXPECT_EQ(o.library, "x.dll");
    EXPECT_EQ(o.hook, "h.dll");
    EXPECT_EQ(o.frames, 90);
    // "0x10" is read as hexadecimal, giving 16; numbers may be written either way, as the decimal
    // 90 for --frames shows.
    EXPECT_EQ(o.frameMs, 16u);
    EXPECT_TRUE(o.printScreen);
    EXPECT_EQ(o.inputFile, "keys.txt");
    EXPECT_EQ(o.cycles, 10);
    // Zero is the lowest value accepted and must not be taken for the unset -1.
    EXPECT_EQ(o.tlsLeft, 0);
    EXPECT_EQ(o.heapDump, "heap.txt");
    EXPECT_EQ(o.leakHandles, 1);
    EXPECT_EQ(o.frameStats, "frames.txt");
}

// The cases cover unknown options, options at the end without their value, malformed numbers
// ("12x" with trailing text, "0x" without digits) and numbers just outside a range, such as 0 and
// 1001 for --cycles, which takes 1 to 1000.
TEST(HostOptionsTest, RefusesBadArgumentsWithTheirName) {
    struct Case {
        std::vector<std::string> args;
        std::string named; // part of the error text
    };
    // clang-format off
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames", "-1"}, "-1"},
        {{"--frames", "12x"}, "12x"},
        {{"--frames", "1000001"}, "1000001"},
        {{"--frame-ms", "0"}, "--frame-ms"},
        {{"--frame-ms", "0x"}, "0x"},
        {{"--numlock", "on"}, "--numlock"},
        {{"--input"}, "--input needs a value"},
        {{"--key", "0x74@60"}, "--key"},
        {{"--cycles", "0"}, "--cycles wants 1 to 1000: 0"},
        {{"--cycles", "1001"}, "1001"},
        {{"--tls-left"}, "--tls-left needs a value"},
        {{"--tls-left", "-1"}, "--tls-left wants 0 to 1088: -1"},
        {{"--heap-dump"}, "--heap-dump needs a value"},
        {{"--leak-handles", "101"}, "--leak-handles wants 0 to 100: 101"},
        {{"--frame-stats"}, "--frame-stats needs a value"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Made anew for each case, so neither an option nor an error text left by one case can
        // satisfy the next.
        HostOptions o;
        std::string error;
        // The first argument labels a failure, so every case needs at least one.
        EXPECT_FALSE(ParseHostOptions(c.args, o, error)) << c.args[0];
        // Only a part of the message has to match; the longer texts in the table also fix the
        // wording and the limits shown to the user.
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

} // namespace
