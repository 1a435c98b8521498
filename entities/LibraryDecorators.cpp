// The decorator operations of the three contexts: named values on the
// entity's handle (a light's id stands in for it). Each context has those its
// table lists (a light has no int decorators and no float getter). The
// checker's stand-ins keep them in its game (StandInGame.h), so that what a
// script kept on one run is there on the next, as in the game.
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/ScriptSupport.h"
#include "entities/StandInGame.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"

namespace {

// The handle a record's decorators are kept on.
Handle DecoratorKey(const pObject& o) {
    return o.handle;
}
Handle DecoratorKey(const pPed& p) {
    return p.handle;
}
Handle DecoratorKey(const pLight& l) {
    return l.id;
}

using S = const std::string&;

// The checker's game, or a plain default without one.
template <class T, class Read> T Kept(Read read) {
    const StandInGame* game = StandInGame::Current();
    return game != nullptr ? read(*game) : T{};
}
template <class Write> void Keep(Write write) {
    if (StandInGame* game = StandInGame::Current())
        write(*game);
}

} // namespace

void BindDecoratorFunctions(BinderTable& t) {
    t.EachRecord(
        "set_bool",
        []<class R>(std::type_identity<R>) {
            return +[](R& r, S n, bool v) { DecorSetBool(DecoratorKey(r), n, v); };
        },
        []<class R>(std::type_identity<R>) {
            return +[](R& r, S n, bool v) {
                Keep([&](StandInGame& g) { g.DecorSetBool(DecoratorKey(r), n, v); });
            };
        });
    t.EachRecord(
        "set_float",
        []<class R>(std::type_identity<R>) {
            return +[](R& r, S n, float v) { DecorSetFloat(DecoratorKey(r), n, v); };
        },
        []<class R>(std::type_identity<R>) {
            return +[](R& r, S n, float v) {
                Keep([&](StandInGame& g) { g.DecorSetFloat(DecoratorKey(r), n, v); });
            };
        });
    t.EachRecord(
        "get_bool",
        []<class R>(std::type_identity<R>) {
            return +[](R& r, S n) { return DecorGetBool(DecoratorKey(r), n); };
        },
        []<class R>(std::type_identity<R>) {
            return +[](R& r, S n) {
                return Kept<bool>(
                    [&](const StandInGame& g) { return g.DecorGetBool(DecoratorKey(r), n); });
            };
        });
    t.EachRecord(
        "field_exists",
        []<class R>(std::type_identity<R>) {
            return +[](R& r, S n) { return DecorExists(DecoratorKey(r), n); };
        },
        []<class R>(std::type_identity<R>) {
            return +[](R& r, S n) {
                return Kept<bool>(
                    [&](const StandInGame& g) { return g.DecorExists(DecoratorKey(r), n); });
            };
        });
    t.EachRecord(
        "set_int",
        []<class R>(std::type_identity<R>) {
            return +[](R& r, S n, int v) { DecorSetInt(DecoratorKey(r), n, v); };
        },
        []<class R>(std::type_identity<R>) {
            return +[](R& r, S n, int v) {
                Keep([&](StandInGame& g) { g.DecorSetInt(DecoratorKey(r), n, v); });
            };
        });
    t.EachRecord(
        "get_int",
        []<class R>(std::type_identity<R>) {
            return +[](R& r, S n) { return DecorGetInt(DecoratorKey(r), n); };
        },
        []<class R>(std::type_identity<R>) {
            return +[](R& r, S n) {
                return Kept<int>(
                    [&](const StandInGame& g) { return g.DecorGetInt(DecoratorKey(r), n); });
            };
        });
    t.EachRecord(
        "get_float",
        []<class R>(std::type_identity<R>) {
            return +[](R& r, S n) { return DecorGetFloat(DecoratorKey(r), n); };
        },
        []<class R>(std::type_identity<R>) {
            return +[](R& r, S n) {
                return Kept<float>(
                    [&](const StandInGame& g) { return g.DecorGetFloat(DecoratorKey(r), n); });
            };
        });
}
