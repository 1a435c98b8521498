// The registration tables of the three script contexts, checked against the
// library's names grouped by context, and what each context's engines hold
// so far.
#include "chai/ChaiScript.h"
#include "entities/Binders.h"
#include "entities/RegistrationTable.h"
#include "entities/ScriptHost.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "tests/entities/NameGroups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using name_groups::kL;
using name_groups::kNames;
using name_groups::kO;
using name_groups::kP;

struct ContextCase {
    ScriptContext context;
    unsigned bit;
    std::size_t entries;
    std::size_t functions; // Member, Free and Wrapper entries
};

const ContextCase kContexts[] = {
    {ScriptContext::Object, kO, 178, 169},
    {ScriptContext::Ped, kP, 233, 224},
    {ScriptContext::Light, kL, 29, 27},
};

bool IsFunction(RegistrationKind k) {
    return k == RegistrationKind::Member || k == RegistrationKind::Free ||
           k == RegistrationKind::Wrapper;
}

// The distinct function names of a context's table (a name may be both an
// own operation and a free function).
std::size_t UniqueFunctionNames(ScriptContext context) {
    std::set<std::string> names;
    for (const Registration& r : RegistrationTable(context))
        if (IsFunction(r.kind))
            names.insert(std::string(r.name));
    return names.size();
}

TEST(RegistrationTables, SizesAndTheLeadingEntries) {
    for (const ContextCase& c : kContexts) {
        auto table = RegistrationTable(c.context);
        SCOPED_TRACE(std::string(EntityName(c.context)));
        ASSERT_EQ(table.size(), c.entries);
        EXPECT_EQ(table[0].name, EntityName(c.context));
        EXPECT_EQ(table[0].kind, RegistrationKind::EntityName);
        EXPECT_EQ(table[1].name, "Vector3");
        EXPECT_EQ(table[1].kind, RegistrationKind::Type);
        std::size_t functions = std::count_if(
            table.begin(), table.end(), [](const Registration& r) { return IsFunction(r.kind); });
        EXPECT_EQ(functions, c.functions);
        if (c.context == ScriptContext::Light) {
            EXPECT_TRUE(IsFunction(table[2].kind)) << "the light gets only the type name";
            continue;
        }
        const std::pair<const char*, RegistrationKind> vector3[] = {
            {"Vector3", RegistrationKind::Constructor},
            {"Vector3", RegistrationKind::Constructor},
            {"Vector3", RegistrationKind::Constructor},
            {"x", RegistrationKind::Field},
            {"y", RegistrationKind::Field},
            {"z", RegistrationKind::Field},
            {"=", RegistrationKind::Assignment}};
        for (std::size_t i = 0; i < std::size(vector3); ++i) {
            EXPECT_EQ(table[2 + i].name, vector3[i].first);
            EXPECT_EQ(table[2 + i].kind, vector3[i].second);
        }
        EXPECT_TRUE(IsFunction(table[9].kind));
    }
}

// Every context holds exactly the names its groups give, each in the form
// (own operation, wrapper operation, free function) the groups give.
TEST(RegistrationTables, MatchTheNamesGroupedByContext) {
    for (const ContextCase& c : kContexts) {
        SCOPED_TRACE(std::string(EntityName(c.context)));
        std::multiset<std::pair<std::string, RegistrationKind>> fromTable, fromGroups;
        for (const Registration& r : RegistrationTable(c.context))
            if (IsFunction(r.kind) || r.kind == RegistrationKind::Assignment)
                fromTable.insert({std::string(r.name), r.kind});
        for (const auto& g : kNames)
            if (g.contexts & c.bit)
                fromGroups.insert({g.name, g.kind});
        std::vector<std::pair<std::string, RegistrationKind>> onlyTable, onlyGroups;
        std::set_difference(fromTable.begin(), fromTable.end(), fromGroups.begin(),
                            fromGroups.end(), std::back_inserter(onlyTable));
        std::set_difference(fromGroups.begin(), fromGroups.end(), fromTable.begin(),
                            fromTable.end(), std::back_inserter(onlyGroups));
        for (const auto& [n, k] : onlyTable)
            ADD_FAILURE() << "in the table only: " << n << " kind " << static_cast<int>(k);
        for (const auto& [n, k] : onlyGroups)
            ADD_FAILURE() << "in the groups only: " << n << " kind " << static_cast<int>(k);
    }
}

TEST(RegistrationTables, TheLightContextInOrder) {
    const char* expected[] = {"Light",
                              "Vector3",
                              "SetRange",
                              "SetIntensity",
                              "SetColor",
                              "SetPosition",
                              "GetPosition",
                              "GetRange",
                              "GetDistanceToPlayer",
                              "set_bool",
                              "set_float",
                              "get_bool",
                              "field_exists",
                              "FadeOutCamera",
                              "FadeInCamera",
                              "IsControlJustReleased",
                              "Explosion",
                              "TeleportPlayer",
                              "IsScreenFadedOut",
                              "GetWindSpeed",
                              "SetWindSpeed",
                              "SetWindDirection",
                              "PlayAnimPostFX",
                              "CreatePromptInput",
                              "IsPromptCompleted",
                              "DoesPromptExist",
                              "DeletePrompt",
                              "GetPlayerPosition",
                              "SetGuarmaHorizon"};
    auto table = RegistrationTable(ScriptContext::Light);
    ASSERT_EQ(table.size(), std::size(expected));
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].name, expected[i]) << "entry " << i;
}

TEST(Binders, NamesOutsideTheContextAreRefused) {
    BinderTable t;
    const Binder f = BinderOf(+[] { return 1; });
    EXPECT_THROW(t.Member(
                     "GetId", +[](pLight&) { return 1; }),
                 std::logic_error);
    EXPECT_THROW(t.Forms("SpawnPed", {{ScriptContext::Light, f}}), std::logic_error);
    EXPECT_THROW(t.Member(
                     "SpawnPed", +[](pObject&) { return 1; }),
                 std::logic_error)
        << "a free function is not bound as a member";
    EXPECT_THROW(t.Bind(ScriptContext::Object, RegistrationKind::Type, "Vector3", f),
                 std::logic_error);
    EXPECT_NO_THROW(t.Free("SpawnPed", f));
    EXPECT_NE(t.Find(ScriptContext::Ped, RegistrationKind::Free, "SpawnPed"), nullptr);
    EXPECT_EQ(t.Find(ScriptContext::Light, RegistrationKind::Free, "SpawnPed"), nullptr);
}

// The contexts of a binding are the table's: a free function goes to every
// context that lists it and no other, a name no context lists in that form
// is refused, and the forms of a name must cover every listing context.
TEST(Binders, TheTableGivesTheContexts) {
    BinderTable t;
    const Binder f = BinderOf(+[] { return 1; });
    t.Free("FadeOutCamera", f);
    for (ScriptContext c : {ScriptContext::Object, ScriptContext::Ped, ScriptContext::Light})
        EXPECT_NE(t.Find(c, RegistrationKind::Free, "FadeOutCamera"), nullptr);
    t.Free("GetControlValue", f);
    EXPECT_NE(t.Find(ScriptContext::Object, RegistrationKind::Free, "GetControlValue"), nullptr);
    EXPECT_EQ(t.Find(ScriptContext::Ped, RegistrationKind::Free, "GetControlValue"), nullptr);
    EXPECT_THROW(t.Free("NoSuchFunction", f), std::logic_error);
    EXPECT_THROW(t.Free("Visible", f), std::logic_error) << "an operation of the ped only";
    EXPECT_THROW(t.Wrapper("SpawnPed", f), std::logic_error) << "free, not of the wrapper type";
    EXPECT_THROW(t.Forms("DrawSubtitle", {{ScriptContext::Object, f}}), std::logic_error)
        << "the ped's form is missing";
    t.Wrapper("ShakeCamera", f);
    EXPECT_NE(t.Find(ScriptContext::Ped, RegistrationKind::Wrapper, "ShakeCamera"), nullptr);
    EXPECT_EQ(t.Find(ScriptContext::Light, RegistrationKind::Wrapper, "ShakeCamera"), nullptr);
    t.Member(
        "Visible", +[](pPed&, bool) {});
    EXPECT_NE(t.Find(ScriptContext::Ped, RegistrationKind::Member, "Visible"), nullptr);
    t.EachRecord("set_int",
                 []<class R>(std::type_identity<R>) { return +[](R&, int) { return 1; }; });
    EXPECT_NE(t.Find(ScriptContext::Object, RegistrationKind::Member, "set_int"), nullptr);
    EXPECT_NE(t.Find(ScriptContext::Ped, RegistrationKind::Member, "set_int"), nullptr);
    EXPECT_EQ(t.Find(ScriptContext::Light, RegistrationKind::Member, "set_int"), nullptr)
        << "a light has no int decorators";
}

// The engines hold every function name of their context's table, each with
// its binder, and no other name beyond the standard library and Vector3: a
// binding dropped from the library fails here, naming it.
TEST(Registrations, TheEnginesHoldEveryBoundNameAndNoOther) {
    chai::ChaiScript plain;
    std::vector<std::string> stdlib = plain.function_names();
    std::set<std::string> base(stdlib.begin(), stdlib.end());
    const BinderTable& binders = LibraryBinders();
    for (const ContextCase& c : kContexts) {
        SCOPED_TRACE(std::string(EntityName(c.context)));
        chai::ChaiScript engine;
        engine.set_state(ContextLibrary(c.context));
        std::vector<std::string> got = engine.function_names();
        std::set<std::string> names(got.begin(), got.end());
        std::set<std::string> bound;
        std::string missing;
        int missingCount = 0;
        for (const Registration& r : RegistrationTable(c.context)) {
            if (!IsFunction(r.kind))
                continue;
            if (binders.Find(c.context, r.kind, r.name) != nullptr) {
                bound.insert(std::string(r.name));
                EXPECT_TRUE(names.count(std::string(r.name))) << r.name << " is bound";
            }
        }
        for (const Registration& r : binders.Missing(c.context)) {
            ++missingCount;
            missing += std::string(missing.empty() ? "" : ", ") + std::string(r.name);
            if (!bound.count(std::string(r.name)) && !base.count(std::string(r.name))) {
                EXPECT_FALSE(names.count(std::string(r.name))) << r.name << " has no binder";
            }
        }
        // Constructors and fields in the object and ped engines; the light's
        // engine has the type name alone.
        const bool full = c.context != ScriptContext::Light;
        EXPECT_EQ(names.count("Vector3") == 1, full);
        for (const char* field : {"x", "y", "z"})
            EXPECT_EQ(names.count(field) == 1, full) << field;
        EXPECT_EQ(missingCount, 0)
            << "of " << c.functions << " functions without a binder: " << missing;
        EXPECT_EQ(bound.size(), UniqueFunctionNames(c.context))
            << "every function name of the table is bound";
        std::set<std::string> known(base);
        for (const Registration& r : RegistrationTable(c.context))
            known.insert(std::string(r.name));
        for (const std::string& name : names)
            EXPECT_TRUE(known.count(name)) << name << " is in no table of this context";
        ::testing::Test::RecordProperty(std::string(EntityName(c.context)) + "_missing",
                                        missingCount);
    }
}

} // namespace

namespace {

// The overloads a saved engine state holds under the name, or none.
std::shared_ptr<const chai::Overloads> OverloadsIn(const chai::EngineState& state,
                                                   const std::string& name) {
    for (const chai::Layer* layer = state.layer.get(); layer != nullptr;
         layer = layer->parent.get()) {
        auto it = layer->functions.find(name);
        if (it != layer->functions.end())
            return it->second;
    }
    return nullptr;
}

const std::type_info& RecordType(ScriptContext context) {
    switch (context) {
    case ScriptContext::Object:
        return typeid(pObject);
    case ScriptContext::Ped:
        return typeid(pPed);
    case ScriptContext::Light:
        break;
    }
    return typeid(pLight);
}

// Every function name of any table is registered in the engines of exactly
// the contexts whose tables list it, as an operation of the entity where the
// table lists it as one and as a function of other values where it does not.
TEST(Registrations, AFunctionsContextsAreTheTablesInEveryEngine) {
    chai::ChaiScript plain;
    std::vector<std::string> stdlib = plain.function_names();
    const std::set<std::string> base(stdlib.begin(), stdlib.end());
    std::set<std::string> all;
    for (const ContextCase& c : kContexts)
        for (const Registration& r : RegistrationTable(c.context))
            if (IsFunction(r.kind))
                all.insert(std::string(r.name));
    ASSERT_GT(all.size(), 200u);
    for (const std::string& name : all) {
        ASSERT_EQ(base.count(name), 0u) << name << " would hide a standard function";
        for (const ContextCase& c : kContexts) {
            SCOPED_TRACE(name + " in the " + std::string(EntityName(c.context)) + " engine");
            bool listed = false, member = false, other = false;
            for (const Registration& r : RegistrationTable(c.context)) {
                if (r.name != name || !IsFunction(r.kind))
                    continue;
                listed = true;
                (r.kind == RegistrationKind::Member ? member : other) = true;
            }
            auto overloads = OverloadsIn(ContextLibrary(c.context), name);
            ASSERT_EQ(overloads != nullptr, listed);
            if (!listed)
                continue;
            bool takesRecord = false, takesOther = false;
            for (const chai::FunctionPtr& f : *overloads) {
                auto params = f->params();
                (!params.empty() && params[0].type != nullptr &&
                         *params[0].type == RecordType(c.context)
                     ? takesRecord
                     : takesOther) = true;
            }
            EXPECT_EQ(takesRecord, member);
            EXPECT_EQ(takesOther, other);
        }
    }
}

} // namespace
