// The stand-ins of the script library, which the script checker registers
// instead of the library's functions: made from the same tables and binders,
// they take exactly what the library's functions take, do nothing in a game
// and return plain defaults or the answers of the checker's game; and the
// engines the checker runs a script in hold the very names the editor's
// engines of an entity hold.
#include "EntityScene.h"
#include "ScriptArguments.h"

#include "chai/ChaiScript.h"
#include "checker/CheckedEntity.h"
#include "entities/Binders.h"
#include "entities/LibraryModule.h"
#include "entities/RegistrationTable.h"
#include "entities/ScriptHost.h"
#include "entities/StandInGame.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "host/Vector3.h"
#include "sim/Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

constexpr ScriptContext kContexts[] = {ScriptContext::Object, ScriptContext::Ped,
                                       ScriptContext::Light};

bool IsFunction(RegistrationKind kind) {
    return kind == RegistrationKind::Member || kind == RegistrationKind::Free ||
           kind == RegistrationKind::Wrapper;
}

bool SameType(const std::type_info* a, const std::type_info* b) {
    return a == nullptr || b == nullptr ? a == b : *a == *b;
}

bool SameSpec(const chai::ParamSpec& a, const chai::ParamSpec& b) {
    return SameType(a.type, b.type) && a.num == b.num && a.mut_ref == b.mut_ref &&
           a.any_number == b.any_number && a.dyn == b.dyn;
}

// Every function of the engine, a line "name/arity" for each of its forms,
// sorted: what a script can call, read through the engine's reflection.
std::vector<std::string> Functions(chai::ChaiScript& engine) {
    const std::string lines = engine.eval<std::string>(R"(
        var out = ""
        for (p : get_functions()) {
            var forms = get_contained_functions(p.second)
            if (forms.empty()) {
                out += p.first + "/" + to_string(p.second.get_arity()) + "\n"
            } else {
                for (f : forms) { out += p.first + "/" + to_string(f.get_arity()) + "\n" }
            }
        }
        out
    )");
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t end; (end = lines.find('\n', from)) != std::string::npos; from = end + 1)
        out.push_back(lines.substr(from, end - from));
    std::sort(out.begin(), out.end());
    return out;
}

// Every function of every table has a stand-in with its parameters (types,
// number kinds, references), its arity and its result, so overload choice
// and the errors of a call that fits none are the game's.
TEST(StandIns, TakeAndGiveWhatTheLibrarysFunctionsDo) {
    const BinderTable& binders = LibraryBinders();
    for (ScriptContext context : kContexts) {
        SCOPED_TRACE(std::string(EntityName(context)));
        int checked = 0;
        for (const Registration& r : RegistrationTable(context)) {
            if (!IsFunction(r.kind))
                continue;
            SCOPED_TRACE(std::string(r.name));
            const Binder* binder = binders.Find(context, r.kind, r.name);
            ASSERT_NE(binder, nullptr);
            const chai::FunctionPtr game = binder->function();
            const chai::FunctionPtr standIn = binder->standIn(std::string(r.name));
            ASSERT_NE(game, standIn);
            EXPECT_EQ(game->arity(), standIn->arity());
            ASSERT_EQ(game->params().size(), standIn->params().size());
            for (std::size_t i = 0; i < game->params().size(); ++i)
                EXPECT_TRUE(SameSpec(game->params()[i], standIn->params()[i])) << "parameter " << i;
            EXPECT_TRUE(SameSpec(game->result(), standIn->result())) << "result";
            ++checked;
        }
        EXPECT_GT(checked, 20);
    }
}

// The engines the checker runs a script of each kind in and the engines the
// editor makes for a placed entity of that kind (a light's with the script
// library loaded as a module, as the game's), each readied for a run as the
// game readies it: the same function names with the same arities, the
// entity under the same name, and nothing more, so that a script the
// checker passes finds every name in the game and the other way round.
TEST(StandIns, TheCheckersEnginesHoldTheEditorsNames) {
    entity_scene::Scene scene;
    const std::filesystem::path modules = std::filesystem::current_path() / "Kestrin" / "modules";
    std::filesystem::create_directories(modules);
    const std::string module = LibraryModuleFileNames().front();
    std::filesystem::copy_file(std::filesystem::path(KESTRIN_MODULE_DIR) / module,
                               modules / module);
    for (entity_scene::Kind kind :
         {entity_scene::Kind::Object, entity_scene::Kind::Ped, entity_scene::Kind::Light})
        scene.AddScripted(kind, "any.chai");
    ASSERT_EQ(PlacedLights.front().engines->runtime->loaded_modules().size(), 1u);

    for (ScriptContext context : kContexts) {
        SCOPED_TRACE(std::string(EntityName(context)));
        ScriptEngines* editor = nullptr;
        chai::Value entity;
        switch (context) {
        case ScriptContext::Object:
            editor = PlacedObjects.front()->engines.get();
            entity = chai::var(std::ref(*PlacedObjects.front()));
            break;
        case ScriptContext::Ped:
            editor = PlacedPeds.front().engines.get();
            entity = chai::var(std::ref(PlacedPeds.front()));
            break;
        case ScriptContext::Light:
            editor = PlacedLights.front().engines.get();
            entity = chai::var(std::ref(PlacedLights.front()));
            break;
        }
        ASSERT_TRUE(editor != nullptr && editor->Ready());
        PrepareRun(*editor, context, entity);
        CheckedEntity checked(context, ScriptRunLimits());
        chai::ChaiScript& checker = checked.prepare_run();

        const std::vector<std::string> game = Functions(*editor->runtime);
        EXPECT_GT(game.size(), 300u);
        EXPECT_EQ(Functions(checker), game);
        const std::string entityType = "type_name(" + std::string(EntityName(context)) + ")";
        EXPECT_EQ(checker.eval<std::string>(entityType),
                  editor->runtime->eval<std::string>(entityType));
        // The runner's own exit is no name of either.
        EXPECT_EQ(std::count_if(game.begin(), game.end(),
                                [](const std::string& f) { return f.starts_with("exit/"); }),
                  0);
    }
}

using entitytest::Argument;
using entitytest::IsRecord;

// What a stand-in gives back is the plain value of its result's type.
void ExpectPlain(const chai::Value& v, const chai::ParamSpec& result) {
    ASSERT_NE(result.type, nullptr);
    const std::type_info& t = *result.type;
    if (t == typeid(chai::VoidType)) {
        EXPECT_TRUE(v.is<chai::VoidType>());
    } else if (t == typeid(bool)) {
        EXPECT_FALSE(chai::boxed_cast<bool>(v));
    } else if (t == typeid(std::string)) {
        EXPECT_EQ(chai::boxed_cast<std::string>(v), "");
    } else if (t == typeid(Vector3)) {
        const Vector3 p = chai::boxed_cast<Vector3>(v);
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_EQ(p.z, 0.0f);
    } else if (result.num != chai::NumKind::None) {
        EXPECT_EQ(chai::boxed_cast<double>(v), 0.0);
    } else {
        ADD_FAILURE() << "a result of type " << t.name();
    }
}

// The answers of stand-ins called with plain arguments and no checker's
// game that are not plain values: values the game could give, and the
// entity's own handle read from its record.
struct Answer {
    std::string_view name;
    double value;
};
constexpr Answer kAnswers[] = {
    {"GetGameTimer", StandInGame::kFirstTimer},
    {"GetYear", 1899},
    {"GetTimeHour", 12},
    {"GetEntityAlpha", 255},
    {"GetId", 11},
    {"Id", 12},
};

// Each stand-in, called from a script with plain arguments, returns the
// plain value of its result (or its answer) and leaves the game alone: the
// simulated game sees no native call. Only the operations that set the
// entity's own record alone (a light's fields) change it, as the game's do.
TEST(StandIns, DoNothingAndReturnPlainDefaults) {
    sim::Host host;
    const std::size_t callsBefore = host.journal().Entries().size();
    pObject object;
    object.handle = 11;
    pPed ped = pPed::Unscripted();
    ped.handle = 12;
    pLight light = pLight::Unscripted(7, 1, 2, 3, 4.0f, 5.0f, Vector3(1.0f, 2.0f, 3.0f));
    const BinderTable& binders = LibraryBinders();
    for (ScriptContext context : kContexts) {
        SCOPED_TRACE(std::string(EntityName(context)));
        const std::string entity(EntityName(context));
        chai::ChaiScript engine;
        engine.set_state(BuildContextLibrary(context, LibraryBinding::StandIns));
        engine.add(context == ScriptContext::Object ? chai::var(std::ref(object))
                   : context == ScriptContext::Ped  ? chai::var(std::ref(ped))
                                                    : chai::var(std::ref(light)),
                   entity);
        engine.add(chai::var(Vector3()), "zero");
        for (const Registration& r : RegistrationTable(context)) {
            if (!IsFunction(r.kind))
                continue;
            SCOPED_TRACE(std::string(r.name));
            const chai::FunctionPtr standIn =
                binders.Find(context, r.kind, r.name)->standIn(std::string(r.name));
            std::string call = std::string(r.name) + "(";
            bool first = true;
            for (const chai::ParamSpec& param : standIn->params()) {
                if (IsRecord(param)) {
                    call = entity + "." + call;
                    continue;
                }
                call += (first ? "" : ", ") + Argument(param);
                first = false;
            }
            call += ")";
            SCOPED_TRACE(call);
            chai::Value v;
            ASSERT_NO_THROW(v = engine.eval(call));
            const auto answer = std::find_if(std::begin(kAnswers), std::end(kAnswers),
                                             [&r](const Answer& a) { return a.name == r.name; });
            if (answer != std::end(kAnswers))
                EXPECT_EQ(chai::boxed_cast<double>(v), answer->value);
            else
                ExpectPlain(v, standIn->result());
        }
    }
    EXPECT_EQ(host.journal().Entries().size(), callsBefore) << "natives called";
    EXPECT_EQ(light.range, 0.0f);
    EXPECT_EQ(light.intensity, 0.0f);
    EXPECT_EQ(light.GetPosition().x, 0.0f);
    EXPECT_EQ(light.red, 0);
    EXPECT_EQ(light.id, 7);
}

// What a script writes to the game's log goes where the checker's game
// writes it, "[log] TEXT" a line with control characters as the log shows
// them, from the script's thread and from an async task alike.
TEST(StandIns, WriteTheLogWhereTheCheckersGameWritesIt) {
    struct Case {
        const char* script;
        std::string written;
    };
    const Case cases[] = {
        {"Log(\"crate placed\")", "[log] crate placed\n"},
        {"Log(\"a\\x01b\")\nLog(\"\")", "[log] a\\x01b\n[log] \n"},
        {"var t = async(fun() { Log(\"from a task\") })\nt.get()", "[log] from a task\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        CheckedEntity entity(ScriptContext::Object, chai::frame_script_limits());
        std::ostringstream out;
        entity.game().WriteLogTo(&out);
        ASSERT_NO_THROW(entity.prepare_run().eval(c.script));
        EXPECT_EQ(out.str(), c.written);
    }
}

// The checker's random numbers fall where the game's do: an int from low up
// to high with high left out (low when high is not above it), over the
// whole range of an int too; a float from low to high. Every value of a
// small range comes up, and a seed gives its numbers again.
TEST(StandIns, RandomNumbersFallInTheGamesRange) {
    struct Range {
        int low, high;
    };
    const Range ranges[] = {{1, 10},
                            {0, 2},
                            {-5, -4},
                            {5, 5},
                            {7, 3},
                            {INT_MIN, INT_MAX},
                            {INT_MIN, INT_MIN + 1},
                            {INT_MAX - 1, INT_MAX}};
    StandInGame game(42);
    for (const Range& r : ranges) {
        SCOPED_TRACE(std::to_string(r.low) + " to " + std::to_string(r.high));
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = game.RandomInt(r.low, r.high);
            if (r.high <= r.low) {
                ASSERT_EQ(v, r.low);
            } else {
                ASSERT_GE(v, r.low);
                ASSERT_LT(v, r.high);
            }
            seen.insert(v);
        }
        if (r.high > r.low && static_cast<long long>(r.high) - r.low <= 9) {
            EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(r.high) - r.low);
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const float f = game.RandomFloat(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
    }
    StandInGame again(42), other(43);
    StandInGame first(42);
    std::vector<int> a, b, c;
    for (int i = 0; i < 20; ++i) {
        a.push_back(first.RandomInt(0, 1000000));
        b.push_back(again.RandomInt(0, 1000000));
        c.push_back(other.RandomInt(0, 1000000));
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

} // namespace
