#pragma once
// The binders of the script library. A binder makes the function that one
// name of one context's registration table stands for; the engine set-up
// registers, in table order, every entry that has a binder and leaves the
// others out.
//
// Which contexts get a function is the registration table's alone: a binder
// names the function, never its contexts. Each area of the library fills the
// table from a file of its own (entities/Library<Area>.cpp, declared in
// entities/LibraryAreas.h):
//
//     void BindObjectLightFunctions(BinderTable& t) {
//         t.Member("GetRange", &pLight::GetRange);     // the light's, by its record
//         t.Free("FadeOutCamera", &game::camera::DoScreenFadeOut);
//     }
//
// Free and Wrapper bind the function in every context whose table lists the
// name in that form; Member binds it in the context of its first parameter's
// record. Binding a name that no table lists in that form throws
// std::logic_error, so a misspelt name fails every engine set-up (and the
// registration tests) instead of vanishing.
//
// Every binder also makes the function's stand-in, from the same C++
// signature: the script checker builds its engines from the same tables and
// binders with the stand-ins (BuildContextLibrary, LibraryBinding::StandIns),
// so it knows exactly the game's names and parameters and calls nothing of
// the game. A stand-in called from another thread than the script thread
// (an async task) is refused as the game refuses a game function there
// (host/ScriptThread.h); what it gives back is a plain default, or where
// that would lead a correct script astray, an answer of the checker's game
// (StandInGame.h: kept values, prompts, random numbers, the clock):
//
//     t.Free("GetGameTimer", Answered(&game::world::GameTimer, &standin::GameTimer));
//
// A function that calls nothing of the game (it reads or sets the entity's
// record, or does nothing) runs from any thread in the game, and is its own
// stand-in: RecordOnly(&pLight::SetRange). What it sets of a record, the
// script thread reads beside it (a light is drawn every frame): such a field
// is a TaskShared one (TaskShared.h, docs/entities.md "Threads").
#include "chai/Convert.h"
#include "chai/Function.h"
#include "entities/RegistrationTable.h"
#include "host/ScriptThread.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

class pObject;
class pPed;
class pLight;

// What one name of a table stands for, made from one C++ function in two
// forms: the library's function, and its stand-in for the script checker (a
// function of the same parameters and result that does no work of the game
// and returns a plain default, 0, false, "", a zero Vector3, handle 0, or
// its answer). Both come from the one signature, so a call the checker
// takes the game takes too, and the other way round.
struct Binder {
    std::function<chai::FunctionPtr()> function;
    // The stand-in of the function registered under `name` (which a
    // refusal off the script thread names).
    std::function<chai::FunctionPtr(const std::string& name)> standIn;

    chai::FunctionPtr operator()() const { return function(); }
};

// The context whose entity record is `Record`.
template <class Record> struct ContextOf;
template <> struct ContextOf<pObject> {
    static constexpr ScriptContext value = ScriptContext::Object;
};
template <> struct ContextOf<pPed> { static constexpr ScriptContext value = ScriptContext::Ped; };
template <> struct ContextOf<pLight> {
    static constexpr ScriptContext value = ScriptContext::Light;
};

namespace binders_detail {

// The entity record a member function takes first.
template <class F> struct FirstRecord;
template <class R, class T, class... A> struct FirstRecord<R (*)(T, A...)> {
    using type = std::remove_cvref_t<T>;
};
template <class R, class C, class... A> struct FirstRecord<R (C::*)(A...)> { using type = C; };
template <class R, class C, class... A> struct FirstRecord<R (C::*)(A...) const> {
    using type = C;
};

template <class F>
concept Callable = std::is_pointer_v<F> || std::is_member_pointer_v<F>;

// The plain default of a result: nothing, 0, false, "", a zero Vector3, a
// default handle.
template <class R> R PlainDefault() {
    if constexpr (std::is_reference_v<R>) {
        static std::remove_cvref_t<R> value{};
        return value;
    } else if constexpr (!std::is_void_v<R>) {
        return R{};
    }
}

// The stand-in of a C++ function: its parameters (a member function's object
// first, as chai::fun takes it) and result; on the script thread only, as
// the game's functions are; no work but the answer's, if it has one.
template <class F> struct StandIn;
template <class R, class... A> struct StandIn<R (*)(A...)> {
    static chai::FunctionPtr Make(std::string name, R (*answer)(A...) = nullptr) {
        return chai::fun<R(A...)>([name = std::move(name), answer](A... a) -> R {
            native::RequireScriptThread(name.c_str());
            if (answer != nullptr)
                return answer(std::forward<A>(a)...);
            return PlainDefault<R>();
        });
    }
};
template <class R, class C, class... A> struct StandIn<R (C::*)(A...)> {
    static chai::FunctionPtr Make(std::string name) {
        return chai::fun<R(C&, A...)>([name = std::move(name)](C&, A...) -> R {
            native::RequireScriptThread(name.c_str());
            return PlainDefault<R>();
        });
    }
};
template <class R, class C, class... A> struct StandIn<R (C::*)(A...) const> {
    static chai::FunctionPtr Make(std::string name) {
        return chai::fun<R(const C&, A...)>([name = std::move(name)](const C&, A...) -> R {
            native::RequireScriptThread(name.c_str());
            return PlainDefault<R>();
        });
    }
};

} // namespace binders_detail

// The binder of a C++ function (or member function) as it is, with its
// stand-in.
template <binders_detail::Callable F> Binder BinderOf(F function) {
    return {[function] { return chai::fun(function); },
            [](const std::string& name) { return binders_detail::StandIn<F>::Make(name); }};
}

// The binder of a function of the game whose stand-in answers with
// `answer` (a function of the same type, which the checker's game answers),
// on the script thread only.
template <class R, class... A> Binder Answered(R (*function)(A...), R (*answer)(A...)) {
    return {[function] { return chai::fun(function); },
            [answer](const std::string& name) {
                return binders_detail::StandIn<R (*)(A...)>::Make(name, answer);
            }};
}

// The same, for a function that reaches the game from another thread only
// in some cases: the answer refuses those itself (host/ScriptThread.h).
template <class R, class... A> Binder AnsweredOnAnyThread(R (*function)(A...), R (*answer)(A...)) {
    return {[function] { return chai::fun(function); },
            [answer](const std::string&) { return chai::fun(answer); }};
}

// The binder of a function that calls nothing of the game: it reads or sets
// the record it is given, or does nothing. It runs from any thread as it
// does in the game, and is its own stand-in.
template <binders_detail::Callable F> Binder RecordOnly(F function) {
    return {[function] { return chai::fun(function); },
            [function](const std::string&) { return chai::fun(function); }};
}

// The binder of a function that calls nothing of the game but does work of
// its own outside the script (writes the log): from any thread, as in the
// game; its stand-in, from any thread too, does nothing.
template <class... A> Binder NoGameWork(void (*function)(A...)) {
    return {[function] { return chai::fun(function); },
            [](const std::string&) { return chai::fun<void(A...)>([](A...) {}); }};
}

class BinderTable {
public:
    // Binds one entry; binding the same entry again replaces its binder.
    void Bind(ScriptContext context, RegistrationKind kind, std::string_view name, Binder binder);

    // A free function, the same in every context whose table lists the name
    // as free.
    void Free(std::string_view name, const Binder& binder);
    template <binders_detail::Callable F> void Free(std::string_view name, F function) {
        Free(name, BinderOf(function));
    }
    // A free function whose forms differ by context: one form for each
    // context whose table lists the name as free, and no other.
    void Forms(std::string_view name,
               std::initializer_list<std::pair<ScriptContext, Binder>> forms);
    // An operation listed as one of the context's wrapper type (scripts reach
    // it as a free function of its other parameters), in every context whose
    // table lists it so.
    void Wrapper(std::string_view name, const Binder& binder);
    template <binders_detail::Callable F> void Wrapper(std::string_view name, F function) {
        Wrapper(name, BinderOf(function));
    }

    // An operation of an entity record (its first parameter: pObject&,
    // pPed& or pLight&), in that record's context.
    template <binders_detail::Callable F> void Member(std::string_view name, F function) {
        using Record = typename binders_detail::FirstRecord<F>::type;
        Bind(ContextOf<Record>::value, RegistrationKind::Member, name, BinderOf(function));
    }
    // The same for an operation that only reads or sets the record
    // (RecordOnly).
    template <binders_detail::Callable F> void RecordMember(std::string_view name, F function) {
        using Record = typename binders_detail::FirstRecord<F>::type;
        Bind(ContextOf<Record>::value, RegistrationKind::Member, name, RecordOnly(function));
    }
    // An operation of every record whose context lists the name as a member:
    // `make(std::type_identity<Record>{})` gives the record's form, a
    // function pointer (a lambda without captures, made one with `+`).
    template <class Make> void EachRecord(std::string_view name, Make make) {
        BindListed(RegistrationKind::Member, name, [&](ScriptContext context) -> Binder {
            switch (context) {
            case ScriptContext::Object:
                return BinderOf(make(std::type_identity<pObject>{}));
            case ScriptContext::Ped:
                return BinderOf(make(std::type_identity<pPed>{}));
            case ScriptContext::Light:
                break;
            }
            return BinderOf(make(std::type_identity<pLight>{}));
        });
    }
    // The same with a stand-in that answers: `answer(std::type_identity<Record>{})`
    // gives the record's form of the answer, of the same type (Answered).
    template <class Make, class Answer>
    void EachRecord(std::string_view name, Make make, Answer answer) {
        BindListed(RegistrationKind::Member, name, [&](ScriptContext context) -> Binder {
            switch (context) {
            case ScriptContext::Object:
                return Answered(make(std::type_identity<pObject>{}),
                                answer(std::type_identity<pObject>{}));
            case ScriptContext::Ped:
                return Answered(make(std::type_identity<pPed>{}),
                                answer(std::type_identity<pPed>{}));
            case ScriptContext::Light:
                break;
            }
            return Answered(make(std::type_identity<pLight>{}),
                            answer(std::type_identity<pLight>{}));
        });
    }

    const Binder* Find(ScriptContext context, RegistrationKind kind, std::string_view name) const;
    // The Member, Free and Wrapper entries of the context's table that have
    // no binder yet, in table order.
    std::vector<Registration> Missing(ScriptContext context) const;

private:
    // Binds `form(context)` in every context whose table lists the name in
    // that kind; throws when none does.
    void BindListed(RegistrationKind kind, std::string_view name,
                    const std::function<Binder(ScriptContext)>& form);

    using Key = std::tuple<ScriptContext, RegistrationKind, std::string>;
    std::map<Key, Binder, std::less<>> binders_;
};

// The contexts whose table lists the name in that kind, in context order.
std::vector<ScriptContext> ListingContexts(RegistrationKind kind, std::string_view name);

// The binders of every area of the library, made on first use.
const BinderTable& LibraryBinders();
