// The decorator operations of the three contexts: named values on the
// entity's handle (a light's id stands in for it).
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/ScriptSupport.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"

namespace {

// The seven operations for a record type whose handle `Key` gives.
template <class Record, class Key> void BindAll(BinderTable& t, ScriptContext c, Key key) {
    using S = const std::string&;
    t.Member(c, "set_bool", [key] {
        return chai::fun([key](Record& r, S n, bool v) { DecorSetBool(key(r), n, v); });
    });
    t.Member(c, "set_float", [key] {
        return chai::fun([key](Record& r, S n, float v) { DecorSetFloat(key(r), n, v); });
    });
    t.Member(c, "get_bool", [key] {
        return chai::fun([key](Record& r, S n) { return DecorGetBool(key(r), n); });
    });
    t.Member(c, "field_exists",
             [key] { return chai::fun([key](Record& r, S n) { return DecorExists(key(r), n); }); });
    if (c == ScriptContext::Light)
        return; // a light has no int decorators and no float getter
    t.Member(c, "set_int", [key] {
        return chai::fun([key](Record& r, S n, int v) { DecorSetInt(key(r), n, v); });
    });
    t.Member(c, "get_int",
             [key] { return chai::fun([key](Record& r, S n) { return DecorGetInt(key(r), n); }); });
    t.Member(c, "get_float", [key] {
        return chai::fun([key](Record& r, S n) { return DecorGetFloat(key(r), n); });
    });
}

} // namespace

void BindDecoratorFunctions(BinderTable& t) {
    BindAll<pObject>(t, ScriptContext::Object, [](const pObject& o) { return o.handle; });
    BindAll<pPed>(t, ScriptContext::Ped, [](const pPed& p) { return p.handle; });
    BindAll<pLight>(t, ScriptContext::Light, [](const pLight& l) { return l.id; });
}
