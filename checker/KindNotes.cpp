/*
 * Builds the sentences about a script's entity kind: what it was checked as and why, and which
 * other kinds have a name it lacks. OtherKindNote cuts the name out of an error text and hands it
 * to MissingNameNote, which looks it up in the registration table of each context. An empty string
 * means there is nothing to say, and every line or note that is not empty ends in a newline.
 */
#include "checker/KindNotes.h"

#include "entities/RegistrationTable.h"

#include <vector>

namespace {

// The order here is the order in which a note names the kinds.
constexpr ScriptContext kContexts[] = {ScriptContext::Object, ScriptContext::Ped,
                                       ScriptContext::Light};

// The name is one a script of the context may use: its entity, a function,
// a Vector3 constructor or field (the type name alone makes no Vector3).
bool Has(ScriptContext context, std::string_view name) {
    // A Type or Assignment row does not end the search: a later row of the same name may be a
    // function.
    for (const Registration& r : RegistrationTable(context))
        if (r.name == name && r.kind != RegistrationKind::Type &&
            r.kind != RegistrationKind::Assignment)
            return true;
    return false;
}

std::string KindName(ScriptContext context) {
    switch (context) {
    case ScriptContext::Object:
        return "object";
    case ScriptContext::Ped:
        return "ped";
    case ScriptContext::Light:
        // Light shares the return after the switch, so every path gives a name; a context without
        // a case of its own would read as a light.
        break;
    }
    return "light";
}

// Why the script was checked as its kind.
std::string Reason(const CheckedKind& kind) {
    switch (kind.choice) {
    case KindChoice::Named:
        return "--entity " + KindName(kind.context);
    case KindChoice::Used:
        return "the first entity name it uses is " + std::string(EntityName(kind.context));
    case KindChoice::Assumed:
        break;
    }
    return "it uses no entity name: Object, Ped or Light";
}

// "an object's", "an object's or a ped's", "an object's and a ped's".
std::string Owners(const std::vector<ScriptContext>& contexts, std::string_view joint) {
    std::string out;
    for (std::size_t i = 0; i < contexts.size(); ++i)
        out += (i == 0 ? "" : std::string(joint)) + std::string(KindOwner(contexts[i]));
    return out;
}

} // namespace

std::string_view KindOwner(ScriptContext context) {
    switch (context) {
    case ScriptContext::Object:
        return "an object's";
    case ScriptContext::Ped:
        return "a ped's";
    case ScriptContext::Light:
        break;
    }
    return "a light's";
}

std::string KindLine(std::string_view file, const CheckedKind& kind) {
    std::string line = std::string(file) + ": checked as " + std::string(KindOwner(kind.context)) +
                       " script (" + Reason(kind);
    if (kind.choice == KindChoice::Assumed)
        line += "; --entity names the kind";
    return line + ")\n";
}

std::string MissingNameNote(std::string_view name, const CheckedKind& kind) {
    // Tested before the kind's own table, which holds the entity too and would end the search with
    // no note.
    if (name == EntityName(kind.context))
        return std::string(name) +
               " is this script's entity, but a function made with fun or def " +
               "does not see it: name it in a lambda's capture list (fun[" + std::string(name) +
               "]() { ... }) or give it as a parameter\n";
    // The kind has the name, so the error has another cause. Past this point the script's own kind
    // cannot be among the others.
    if (Has(kind.context, name))
        return {};
    std::vector<ScriptContext> others;
    bool entity = false;
    for (ScriptContext c : kContexts)
        if (Has(c, name)) {
            others.push_back(c);
            // True for a name such as Ped in an object's script, which is worded as an entity and
            // not as a missing function.
            entity = entity || EntityName(c) == name;
        }
    if (others.empty())
        return {};
    // What the kind lacks and who has it; --entity only where the script
    // names no entity of its own (it would send the writer in a circle).
    std::string note =
        entity ? std::string(name) + " is the entity of " + Owners(others, " or ") + " script"
               : std::string(KindOwner(kind.context)) + " script has no " + std::string(name) +
                     "; " + Owners(others, " and ") + (others.size() == 1 ? " has it" : " have it");
    note += "; this script was checked as " + std::string(KindOwner(kind.context)) + " (" +
            Reason(kind) + ")";
    if (!entity && kind.entity_used)
        return note + "\n";
    note += ": ";
    // With Object and Ped as the others this gives "--entity object or --entity ped".
    for (std::size_t i = 0; i < others.size(); ++i)
        note += (i == 0 ? "" : " or ") + ("--entity " + KindName(others[i]));
    return note + " checks it as " + Owners(others, " or ") + "\n";
}

std::string OtherKindNote(std::string_view error, const CheckedKind& kind) {
    constexpr std::string_view missing = "Can not find object: ";
    const auto at = error.find(missing);
    if (at == std::string_view::npos)
        return {};
    const auto from = at + missing.size();
    // The name runs up to the next double quote; without one its end is unknown and no note is
    // made.
    const auto end = error.find('"', from);
    if (end == std::string_view::npos)
        return {};
    return MissingNameNote(error.substr(from, end - from), kind);
}
