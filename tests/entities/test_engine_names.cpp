// The reference's list of the engine's own names (docs/scripting.md, "Names
// of the engine") held to the engines scripts get: every function and value
// of an entity's engine besides the game functions is listed, nothing
// listed is missing, and the forms a script may not define again are the
// ones the engine refuses.
#include "chai/ChaiScript.h"
#include "entities/RegistrationTable.h"
#include "entities/ScriptHost.h"
#include "tests/support/ReferenceExamples.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>

namespace {

// The code spans between two markers of the document, each a name or a
// form (`now()`); a span broken over two lines is read as one.
std::set<std::string> Listed(const std::string& document, const std::string& begin,
                             const std::string& end) {
    const auto from = document.find(begin);
    const auto to = document.find(end);
    std::set<std::string> out;
    if (from == std::string::npos || to == std::string::npos)
        return out;
    std::string part = document.substr(from + begin.size(), to - from - begin.size());
    for (char& c : part)
        if (c == '\n')
            c = ' ';
    for (auto at = part.find('`'); at != std::string::npos;) {
        const auto close = part.find('`', at + 1);
        if (close == std::string::npos)
            break;
        out.insert(part.substr(at + 1, close - at - 1));
        at = part.find('`', close + 1);
    }
    return out;
}

std::set<std::string> GameNames(ScriptContext context) {
    std::set<std::string> names;
    for (const Registration& r : RegistrationTable(context))
        names.insert(std::string(r.name));
    return names;
}

// A name a script can write: operators are not.
bool IsWord(const std::string& name) {
    return !name.empty() &&
           (std::isalpha(static_cast<unsigned char>(name[0])) != 0 || name[0] == '_');
}

class EngineNames : public ::testing::TestWithParam<ScriptContext> {};

TEST_P(EngineNames, AreTheOnesTheReferenceLists) {
    const std::string document = reference_examples::ReadDocument();
    const std::set<std::string> listed =
        Listed(document, "<!-- engine names:", "<!-- end of engine names -->");
    ASSERT_FALSE(listed.empty()) << "the engine names markers are missing";
    chai::ChaiScript engine;
    engine.set_state(ContextLibrary(GetParam()));
    const std::set<std::string> game = GameNames(GetParam());
    // Functions, then values (a space between the two).
    std::istringstream names(engine.eval<std::string>(R"(
        def engine_names__() {
            var all__ = ""
            for (p__ : get_functions()) { all__ += p__.first + " " }
            all__ += ". "
            for (p__ : get_objects()) { all__ += p__.first + " " }
            return all__
        }
        engine_names__())"));
    std::set<std::string> own;
    bool values = false;
    for (std::string name; names >> name;) {
        values = values || name == ".";
        // Type objects are listed as a group (`name_type`).
        // The helper's own names end in "__".
        if (!IsWord(name) || game.contains(name) || name.ends_with("__") ||
            (values && name.ends_with("_type")))
            continue;
        own.insert(name);
        EXPECT_TRUE(listed.contains(name)) << name << " is not in docs/scripting.md";
    }
    for (const std::string& name : listed) {
        if (name == "Infinity" || name == "NaN" || name == "name_type" || name == "int_type" ||
            name == "Vector_type" || name.find_first_of("(\" ") != std::string::npos)
            continue;
        EXPECT_TRUE(own.contains(name)) << name << " is listed but the engine has no such name";
    }
    EXPECT_EQ(engine.eval<std::string>("to_string(Infinity) + to_string(NaN)"), "infnan");
}

// Each untyped, unguarded def of an engine name with up to three
// parameters: refused exactly where the reference says.
TEST_P(EngineNames, RefuseAgainOnlyTheFormsTheReferenceLists) {
    const std::string document = reference_examples::ReadDocument();
    const std::set<std::string> forms =
        Listed(document, "<!-- engine forms:", "<!-- end of engine forms -->");
    ASSERT_FALSE(forms.empty()) << "the engine forms markers are missing";
    const std::set<std::string> names =
        Listed(document, "<!-- engine names:", "<!-- end of engine names -->");
    static const char* const params[] = {"", "a", "a, b", "a, b, c"};
    std::set<std::string> refused;
    // Defs of other numbers of parameters stand beside each other: one
    // engine takes them all.
    chai::ChaiScript engine;
    engine.set_state(ContextLibrary(GetParam()));
    for (const std::string& name : names) {
        if (!IsWord(name) || name == "Infinity" || name == "NaN" || name == "name_type" ||
            name == "_")
            continue;
        for (const char* p : params) {
            const std::string form = name + "(" + p + ")";
            try {
                engine.eval("def " + form + " { 0 }");
            } catch (const chai::exception::eval_error& e) {
                if (e.reason == "Function redefined '" + name + "'") {
                    refused.insert(form);
                    // The message names the engine's own.
                    EXPECT_NE(e.pretty_print().find("the engine's own '" + name + "'"),
                              std::string::npos)
                        << e.pretty_print();
                }
            }
        }
    }
    EXPECT_EQ(refused, forms);
    EXPECT_TRUE(refused.contains("now()"));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EngineNames,
                         ::testing::Values(ScriptContext::Object, ScriptContext::Ped,
                                           ScriptContext::Light));

} // namespace
