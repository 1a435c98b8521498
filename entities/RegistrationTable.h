#pragma once
// The ordered registration lists of the three script contexts: every name an
// entity's engine receives, in the order the engine set-up adds them. The
// object context has 178 entries, the ped context 233, the light context 29.
//
// The first entries (the entity's name and the Vector3 registrations) are
// made by the engine set-up itself; every Member, Free and Wrapper entry is
// made from the binder that an area file of the script library provides for
// it (entities/Binders.h). An entry without a binder is left out of the
// engine. These lists alone say which contexts have a function: a binder
// names the function, and is bound wherever the lists have its name.
#include "entities/ScriptContext.h"

#include <span>
#include <string_view>

enum class RegistrationKind {
    EntityName,  // the entity itself, by reference
    Type,        // the Vector3 type name
    Constructor, // a Vector3 constructor: (), (Vector3), (float, float, float)
    Field,       // a Vector3 field x, y or z
    Assignment,  // "=" of Vector3
    Member,      // an operation of the entity record, first parameter the record
    Free,        // a free function
    Wrapper,     // an operation of the context's wrapper type
};

struct Registration {
    std::string_view name;
    RegistrationKind kind;
};

std::span<const Registration> RegistrationTable(ScriptContext context);
