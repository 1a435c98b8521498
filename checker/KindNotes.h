#pragma once
// What the checker says about the kind of entity it checked a script as:
// the line before a file's runs when --entity did not name the kind, and
// the note after an error at a name that a script of another kind has.
#include "entities/ScriptContext.h"

#include <string>
#include <string_view>

// How the kind was chosen.
enum class KindChoice {
    Named,   // --entity
    Used,    // the first entity name the script uses
    Assumed, // it uses none: an object's
};

struct CheckedKind {
    ScriptContext context = ScriptContext::Object;
    KindChoice choice = KindChoice::Assumed;
    // The script uses the entity name of the kind (always so when Used).
    bool entity_used = false;
};

// "an object's", "a ped's", "a light's".
std::string_view KindOwner(ScriptContext context);

// "FILE: checked as a ped's script (the first entity name it uses is Ped)".
std::string KindLine(std::string_view file, const CheckedKind& kind);

// For a name the checked kind does not have that a script of another kind
// has: a line saying that the kind has no such name and which kinds have
// it ("a light's script has no get_float; an object's and a ped's have
// it"), which kind the script was checked as and why, and, unless the
// script uses its kind's entity name, the --entity that checks it as
// another kind (a script that uses Light is a light's, whatever it calls). For the script's own
// entity, not found where a function was made without capturing it: how to reach it there. Empty
// otherwise.
std::string MissingNameNote(std::string_view name, const CheckedKind& kind);

// The same for an error at a name ("Can not find object: NAME").
std::string OtherKindNote(std::string_view error, const CheckedKind& kind);
