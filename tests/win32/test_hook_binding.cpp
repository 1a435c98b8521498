// Binding the script hook's exports by decorated name: a complete hook is
// reached through every function, a hook that lacks any function never gets
// the script or the keyboard handler registered, and calls to a missing
// function are harmless.
#include "platform/win32/HookBinding.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using platform::win32::ExportOf;
using platform::win32::HookBinding;
using platform::win32::HookExport;
using platform::win32::HookFunction;
using platform::win32::kHookExports;

namespace {

// What the fake hook saw, one text per call.
std::vector<std::string> g_calls;
// Distinct non-zero values, so a result that comes from the hook can be told from the binding's
// own zeroed one when the export is missing.
std::uint64_t g_result[3] = {7, 8, 9};
std::uint64_t g_global[2] = {};

// Every fake reports here, so g_calls holds the calls in the order they reached the hook. The list
// is global and outlives a test, which is why the fixtures clear it first.
void Record(const std::string& call) {
    g_calls.push_back(call);
}

// A made-up handle that is only passed through and compared; nothing is loaded at that address.
HookModule const kModule = reinterpret_cast<HookModule>(0x1000);

// Registered but never run: the fakes compare only the address of this function and of
// FakeKeyboard.
void FakeScriptMain() {}
void FakeKeyboard(HookDword, HookWord, HookByte, HookBool, HookBool, HookBool, HookBool) {}

// The arguments are checked by way of the text: a wrong module or function is recorded as "?", and
// the comparison of the whole call list then fails.
void FakeScriptRegister(HookModule m, ScriptMainFunction f) {
    Record(std::string("scriptRegister ") + (m == kModule ? "module" : "?") +
           (f == &FakeScriptMain ? " main" : " ?"));
}
void FakeScriptUnregister(HookModule m) {
    Record(std::string("scriptUnregister ") + (m == kModule ? "module" : "?"));
}
void FakeScriptWait(HookDword ms) {
    Record("scriptWait " + std::to_string(ms));
}
void FakeKeyboardRegister(KeyboardHandlerFunction h) {
    Record(std::string("keyboardHandlerRegister") + (h == &FakeKeyboard ? " handler" : " ?"));
}
void FakeKeyboardUnregister(KeyboardHandlerFunction h) {
    Record(std::string("keyboardHandlerUnregister") + (h == &FakeKeyboard ? " handler" : " ?"));
}
void FakeNativeInit(std::uint64_t hash) {
    Record("nativeInit " + std::to_string(hash));
}
void FakeNativePush64(std::uint64_t v) {
    Record("nativePush64 " + std::to_string(v));
}
std::uint64_t* FakeNativeCall() {
    Record("nativeCall");
    return g_result;
}
std::uint64_t* FakeGetGlobalPtr(int id) {
    Record("getGlobalPtr " + std::to_string(id));
    return g_global;
}
// Writes two entries whatever the capacity, so the caller's array needs room for at least two.
int FakeWorldGetAllPeds(int* peds, int capacity) {
    Record("worldGetAllPeds " + std::to_string(capacity));
    peds[0] = 11;
    peds[1] = 12;
    return 2;
}

// The fake hook's exports, by decorated name.
std::map<std::string, void*> FakeExports() {
    std::map<std::string, void*> e;
    // A generic lambda because each fake has its own function type. The key comes from ExportOf,
    // so the fakes are found under the names in the binding's own table and a changed decoration
    // needs no edit here.
    auto put = [&](HookFunction f, auto fn) {
        e[std::string(ExportOf(f).decoratedName)] = reinterpret_cast<void*>(fn);
    };
    put(HookFunction::ScriptRegister, &FakeScriptRegister);
    put(HookFunction::ScriptUnregister, &FakeScriptUnregister);
    put(HookFunction::ScriptWait, &FakeScriptWait);
    put(HookFunction::KeyboardHandlerRegister, &FakeKeyboardRegister);
    put(HookFunction::KeyboardHandlerUnregister, &FakeKeyboardUnregister);
    put(HookFunction::NativeInit, &FakeNativeInit);
    put(HookFunction::NativePush64, &FakeNativePush64);
    put(HookFunction::NativeCall, &FakeNativeCall);
    put(HookFunction::GetGlobalPtr, &FakeGetGlobalPtr);
    put(HookFunction::WorldGetAllPeds, &FakeWorldGetAllPeds);
    return e;
}

// Plays the part of the system's export lookup: a name that is not in the map gives null, which
// the binding reports as a missing export.
HookBinding BindTo(const std::map<std::string, void*>& exports) {
    return HookBinding::Resolve([&exports](const char* name) -> void* {
        auto it = exports.find(name);
        return it == exports.end() ? nullptr : it->second;
    });
}

// Calls every function of the binding once with recognisable arguments.
struct Results {
    std::uint64_t* nativeResult;
    std::uint64_t* global;
    int peds;
};
// Makes ten calls in a fixed order, registrations first and their counterparts last. The tests
// compare or count the records, so a call added or moved here changes their expected lists and
// numbers.
Results CallEverything(const HookBinding& b) {
    int peds[4] = {};
    b.ScriptRegister(kModule, &FakeScriptMain);
    b.KeyboardHandlerRegister(&FakeKeyboard);
    b.ScriptWait(5);
    b.NativeInit(0x096275889B8E0EE0ull);
    // Recorded as 4294967295. Had the value passed through a signed 32-bit type on the way, it
    // would be widened from -1 and show as 18446744073709551615.
    b.NativePush64(0xFFFFFFFFull);
    // Braced initialisation evaluates from left to right, so nativeCall, getGlobalPtr and
    // worldGetAllPeds are recorded in that order; as plain function arguments their order would be
    // unspecified.
    Results r{b.NativeCall(), b.GetGlobalPtr(40), b.WorldGetAllPeds(peds, 1024)};
    b.KeyboardHandlerUnregister(&FakeKeyboard);
    b.ScriptUnregister(kModule);
    return r;
}

class HookBindingTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
};

TEST_F(HookBindingTest, CompleteHookIsReachedThroughEveryFunction) {
    HookBinding b = BindTo(FakeExports());
    EXPECT_TRUE(b.Complete());
    EXPECT_TRUE(b.Missing().empty());

    Results r = CallEverything(b);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{
                  "scriptRegister module main", "keyboardHandlerRegister handler", "scriptWait 5",
                  "nativeInit " + std::to_string(0x096275889B8E0EE0ull), "nativePush64 4294967295",
                  "nativeCall", "getGlobalPtr 40", "worldGetAllPeds 1024",
                  "keyboardHandlerUnregister handler", "scriptUnregister module"}));
    // Compares addresses, not values: the binding must hand out the hook's own memory, since a
    // copy would cut callers off from it.
    EXPECT_EQ(r.nativeResult, g_result);
    EXPECT_EQ(r.global, g_global);
    EXPECT_EQ(r.peds, 2);
}

TEST_F(HookBindingTest, LooksUpEachDecoratedNameOnceInTableOrder) {
    std::vector<std::string> asked;
    // Answers null to every name, which also shows that the lookup goes on after a missing export
    // instead of stopping at the first.
    HookBinding::Resolve([&asked](const char* name) -> void* {
        asked.emplace_back(name);
        return nullptr;
    });
    // Must end the test on a mismatch, because the loop uses positions in asked as indices into
    // kHookExports.
    ASSERT_EQ(asked.size(), kHookExports.size());
    for (std::size_t i = 0; i < asked.size(); ++i)
        EXPECT_EQ(asked[i], kHookExports[i].decoratedName);
}

TEST_F(HookBindingTest, DecoratedNamesAreDistinctAndNameTheirFunction) {
    std::map<std::string_view, int> seen;
    for (const HookExport& e : kHookExports) {
        // The count is 1 at a name's first appearance and 2 at a repeat, so a duplicate fails at
        // its second entry.
        EXPECT_EQ(++seen[e.decoratedName], 1) << e.decoratedName;
        // ?<function>@@YA... : a global __cdecl function of that name.
        EXPECT_EQ(e.decoratedName.substr(0, e.function.size() + 5),
                  "?" + std::string(e.function) + "@@YA")
            << e.decoratedName;
        EXPECT_EQ(e.decoratedName.back(), 'Z');
    }
}

// A default-made binding has looked nothing up, yet each function can be called. The native result
// is not null but points to zeros, so callers may read it unchecked; the global pointer is null
// and has to be tested by its users.
TEST_F(HookBindingTest, NothingBoundDoesNothing) {
    HookBinding b;
    EXPECT_FALSE(b.Complete());
    Results r = CallEverything(b);
    EXPECT_TRUE(g_calls.empty());
    ASSERT_NE(r.nativeResult, nullptr);
    EXPECT_EQ(r.nativeResult[0], 0u);
    EXPECT_EQ(r.global, nullptr);
    EXPECT_EQ(r.peds, 0);
}

// One case per export: the hook lacks exactly that function.
class MissingExportTest : public ::testing::TestWithParam<HookFunction> {
protected:
    void SetUp() override { g_calls.clear(); }
};

TEST_P(MissingExportTest, IsReportedAndRegistersNothing) {
    const HookExport& lacking = ExportOf(GetParam());
    auto exports = FakeExports();
    // The map's keys are std::string and the table's names are views, hence the explicit
    // conversion.
    exports.erase(std::string(lacking.decoratedName));

    HookBinding b = BindTo(exports);
    EXPECT_FALSE(b.Complete());
    ASSERT_EQ(b.Missing().size(), 1u);
    EXPECT_EQ(b.Missing()[0].function, lacking.function);
    EXPECT_EQ(b.Missing()[0].decoratedName, lacking.decoratedName);

    Results r = CallEverything(b);
    // With position 0, rfind matches only at the start of the text, so a result of 0 means the
    // record begins with that name. This works because each fake starts its record with its
    // function's name, and "scriptUnregister" does not begin with "scriptRegister".
    for (const std::string& call : g_calls) {
        // Neither the script nor the keyboard handler reaches the hook, and
        // nothing calls through the missing function.
        EXPECT_NE(call.rfind("scriptRegister", 0), 0u) << call;
        EXPECT_NE(call.rfind("keyboardHandlerRegister", 0), 0u) << call;
        EXPECT_NE(call.rfind(std::string(lacking.function), 0), 0u) << call;
    }
    // Every other function still reaches the hook: 8 of the 10 calls are not
    // registrations, and one of those is the missing one unless a
    // registration is missing.
    const bool registration = GetParam() == HookFunction::ScriptRegister ||
                              GetParam() == HookFunction::KeyboardHandlerRegister;
    EXPECT_EQ(g_calls.size(), registration ? 8u : 7u);
    ASSERT_NE(r.nativeResult, nullptr);
    // The substitute result must hold at least three zeros; 7, 8 and 9 here would mean the hook's
    // array was returned.
    if (GetParam() == HookFunction::NativeCall) {
        EXPECT_EQ(r.nativeResult[0], 0u);
        EXPECT_EQ(r.nativeResult[1], 0u);
        EXPECT_EQ(r.nativeResult[2], 0u);
    }
    if (GetParam() == HookFunction::GetGlobalPtr) {
        EXPECT_EQ(r.global, nullptr);
    }
    if (GetParam() == HookFunction::WorldGetAllPeds) {
        EXPECT_EQ(r.peds, 0);
    }
}

// The test suffix is the plain function name, because GoogleTest allows only letters, digits and
// underscores there and the decorated name has "?" and "@". A new export needs a value here, an
// entry in FakeExports and a call in CallEverything.
INSTANTIATE_TEST_SUITE_P(
    EachExport, MissingExportTest,
    ::testing::Values(HookFunction::ScriptRegister, HookFunction::ScriptUnregister,
                      HookFunction::ScriptWait, HookFunction::KeyboardHandlerRegister,
                      HookFunction::KeyboardHandlerUnregister, HookFunction::NativeInit,
                      HookFunction::NativePush64, HookFunction::NativeCall,
                      HookFunction::GetGlobalPtr, HookFunction::WorldGetAllPeds),
    [](const auto& info) { return std::string(ExportOf(info.param).function); });

// The two are erased in the opposite order to the one expected, and the order of the report
// follows the table.
TEST_F(HookBindingTest, ReportsEveryMissingExportInTableOrder) {
    auto exports = FakeExports();
    exports.erase(std::string(ExportOf(HookFunction::WorldGetAllPeds).decoratedName));
    exports.erase(std::string(ExportOf(HookFunction::ScriptWait).decoratedName));
    HookBinding b = BindTo(exports);
    ASSERT_EQ(b.Missing().size(), 2u);
    EXPECT_EQ(b.Missing()[0].function, "scriptWait");
    EXPECT_EQ(b.Missing()[1].function, "worldGetAllPeds");
}

// The stand-in hook for Windows must export the same decorated names the
// library looks up.
TEST(StandInHookTest, ExportsEveryDecoratedName) {
    std::ifstream def(KESTRIN_STANDIN_DEF);
    ASSERT_TRUE(def) << KESTRIN_STANDIN_DEF;
    std::stringstream text;
    text << def.rdbuf();
    // The quotes are part of the search, so a name that is merely a piece of a longer one does not
    // count as exported.
    for (const HookExport& e : kHookExports)
        EXPECT_NE(text.str().find("\"" + std::string(e.decoratedName) + "\""), std::string::npos)
            << e.function;
}

} // namespace
