#pragma once
// The function list of the scripting reference (docs/scripting.md), made from
// the registration tables, the argument types of the functions the binders
// make, and a note per name (its result, argument names and what it does).
// The reference tool writes it into the document and a test compares them, so
// the document follows every change of the tables.
#include "entities/ScriptContext.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ScriptFunctionNote {
    std::string_view name;
    std::string_view result;    // as scripts see it: int, float, bool, string, Vector3, void
    std::string_view arguments; // names, comma separated, in order
    std::string_view text;      // what the function does in the game
};

// One note per Member, Free and Wrapper name of the three tables.
std::span<const ScriptFunctionNote> ScriptFunctionNotes();

// The markdown between the reference's markers: the entity and Vector3 names,
// then one row per function name in alphabetical order.
std::string ScriptFunctionReference();

// The forms a script of the context calls the function in, written as the
// reference writes them ("Light.SetColor(int red, int green, int blue)");
// none when the context's library has no such name.
std::vector<std::string> ScriptFunctionForms(std::string_view name, ScriptContext context);

// What keeps the notes from matching the tables: a name without a note, a
// note without a name, or argument names whose count fits none of the forms
// the name is registered in. Empty when they match.
std::vector<std::string> ScriptReferenceProblems();

// The markers around the generated part of docs/scripting.md.
inline constexpr std::string_view kReferenceBegin =
    "<!-- function list: generated, do not edit -->";
inline constexpr std::string_view kReferenceEnd = "<!-- end of function list -->";

// The document with the part between the markers replaced by `reference`;
// empty when a marker is missing.
std::string WithReference(const std::string& document, const std::string& reference);
