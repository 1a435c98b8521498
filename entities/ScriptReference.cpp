#include "entities/ScriptReference.h"

#include "entities/Binders.h"
#include "entities/RegistrationTable.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "host/Vector3.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <typeinfo>

namespace {

constexpr ScriptContext kContexts[] = {ScriptContext::Object, ScriptContext::Ped,
                                       ScriptContext::Light};

bool IsFunctionKind(RegistrationKind kind) {
    return kind == RegistrationKind::Member || kind == RegistrationKind::Free ||
           kind == RegistrationKind::Wrapper;
}

bool IsRecord(const chai::ParamSpec& param) {
    return param.type != nullptr && (*param.type == typeid(pObject) ||
                                     *param.type == typeid(pPed) || *param.type == typeid(pLight));
}

std::string TypeName(const chai::ParamSpec& param) {
    if (param.type == nullptr)
        return "value";
    const std::type_info& t = *param.type;
    if (t == typeid(bool))
        return "bool";
    if (t == typeid(float))
        return "float";
    if (t == typeid(double))
        return "double";
    if (t == typeid(std::string))
        return "string";
    if (t == typeid(Vector3))
        return "Vector3";
    if (param.num != chai::NumKind::None)
        return "int";
    return "value";
}

std::vector<std::string> SplitNames(std::string_view text) {
    std::vector<std::string> names;
    std::string current;
    for (char c : text) {
        if (c == ',') {
            names.push_back(current);
            current.clear();
        } else if (c != ' ') {
            current += c;
        }
    }
    if (!current.empty())
        names.push_back(current);
    return names;
}

// One way a script reaches a name: as an operation of its entity, or free.
struct Form {
    bool member = false;
    std::vector<std::string> types; // the arguments a script passes
    std::set<ScriptContext> contexts;
};

// The forms of every function name, in the order the tables give them.
std::map<std::string, std::vector<Form>> FunctionForms() {
    std::map<std::string, std::vector<Form>> forms;
    const BinderTable& binders = LibraryBinders();
    for (ScriptContext context : kContexts) {
        for (const Registration& r : RegistrationTable(context)) {
            if (!IsFunctionKind(r.kind))
                continue;
            Form form;
            form.member = r.kind == RegistrationKind::Member;
            if (const Binder* binder = binders.Find(context, r.kind, r.name)) {
                chai::FunctionPtr function = (*binder)();
                for (const chai::ParamSpec& param : function->params())
                    if (!(form.member && IsRecord(param)))
                        form.types.push_back(TypeName(param));
            }
            std::vector<Form>& known = forms[std::string(r.name)];
            auto same = std::find_if(known.begin(), known.end(), [&](const Form& f) {
                return f.member == form.member && f.types == form.types;
            });
            if (same == known.end()) {
                form.contexts.insert(context);
                known.push_back(std::move(form));
            } else {
                same->contexts.insert(context);
            }
        }
    }
    return forms;
}

const ScriptFunctionNote* NoteFor(std::string_view name) {
    for (const ScriptFunctionNote& note : ScriptFunctionNotes())
        if (note.name == name)
            return &note;
    return nullptr;
}

std::string ContextList(const std::set<ScriptContext>& contexts) {
    std::string text;
    for (ScriptContext context : kContexts) {
        if (!contexts.contains(context))
            continue;
        if (!text.empty())
            text += ", ";
        std::string name(EntityName(context));
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        text += name;
    }
    return text;
}

std::string Signature(const std::string& name, const Form& form,
                      const std::vector<std::string>& argumentNames) {
    std::string text = name + "(";
    if (form.member)
        text = (form.contexts.size() == 1 ? std::string(EntityName(*form.contexts.begin()))
                                          : std::string("<entity>")) +
               "." + text;
    for (std::size_t i = 0; i < form.types.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += form.types[i];
        if (argumentNames.size() == form.types.size())
            text += " " + argumentNames[i];
    }
    return text + ")";
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string ScriptFunctionReference() {
    std::ostringstream out;
    // The names that are not functions, with the contexts that receive them.
    struct Other {
        std::string name;
        RegistrationKind kind;
        std::set<ScriptContext> contexts;
    };
    std::vector<Other> others;
    for (ScriptContext context : kContexts) {
        for (const Registration& r : RegistrationTable(context)) {
            if (IsFunctionKind(r.kind))
                continue;
            auto known = std::find_if(others.begin(), others.end(), [&](const Other& o) {
                return o.name == r.name && o.kind == r.kind;
            });
            if (known == others.end())
                others.push_back({std::string(r.name), r.kind, {context}});
            else
                known->contexts.insert(context);
        }
    }
    out << "| Name | Contexts | What it is |\n| --- | --- | --- |\n";
    for (const Other& o : others) {
        std::string what;
        switch (o.kind) {
        case RegistrationKind::EntityName:
            what = "the entity the script is attached to";
            break;
        case RegistrationKind::Type:
            what = "the type of positions, rotations and directions";
            break;
        case RegistrationKind::Constructor:
            what = "makes one: `Vector3()`, `Vector3(other)` or `Vector3(x, y, z)`";
            break;
        case RegistrationKind::Field:
            what = "a number of a `Vector3`, read and written in place (`v." + o.name + "`)";
            break;
        case RegistrationKind::Assignment:
            what = "copies one `Vector3` into another";
            break;
        default:
            break;
        }
        out << "| `" << o.name << (o.kind == RegistrationKind::Constructor ? "(...)" : "") << "` | "
            << ContextList(o.contexts) << " | " << what << " |\n";
    }
    out << "\n";

    const auto forms = FunctionForms();
    std::vector<std::string> names;
    for (const auto& [name, unused] : forms)
        names.push_back(name);
    std::sort(names.begin(), names.end(), LessIgnoringCase);

    out << forms.size() << " functions. `<entity>` is `Object`, `Ped` or `Light`, whichever "
        << "the script is attached to.\n\n";
    out << "| Function | Result | Contexts | What it does |\n| --- | --- | --- | --- |\n";
    for (const std::string& name : names) {
        const ScriptFunctionNote* note = NoteFor(name);
        const std::vector<std::string> argumentNames =
            note != nullptr ? SplitNames(note->arguments) : std::vector<std::string>{};
        std::string signatures;
        std::string contexts;
        for (const Form& form : forms.at(name)) {
            if (!signatures.empty()) {
                signatures += "<br>";
                contexts += "<br>";
            }
            signatures.append("`").append(Signature(name, form, argumentNames)).append("`");
            contexts += ContextList(form.contexts);
        }
        out << "| " << signatures << " | " << (note != nullptr ? note->result : "") << " | "
            << contexts << " | " << (note != nullptr ? note->text : "") << " |\n";
    }
    return out.str();
}

std::vector<std::string> ScriptFunctionForms(std::string_view name, ScriptContext context) {
    const auto forms = FunctionForms();
    const auto found = forms.find(std::string(name));
    if (found == forms.end())
        return {};
    const ScriptFunctionNote* note = NoteFor(name);
    const std::vector<std::string> argumentNames =
        note != nullptr ? SplitNames(note->arguments) : std::vector<std::string>{};
    std::vector<std::string> out;
    for (Form form : found->second) {
        if (!form.contexts.contains(context))
            continue;
        form.contexts = {context};
        out.push_back(Signature(found->first, form, argumentNames));
    }
    return out;
}

std::vector<std::string> ScriptReferenceProblems() {
    std::vector<std::string> problems;
    const auto forms = FunctionForms();
    for (const auto& [name, nameForms] : forms) {
        const ScriptFunctionNote* note = NoteFor(name);
        if (note == nullptr) {
            problems.push_back(name + ": no note");
            continue;
        }
        const std::size_t count = SplitNames(note->arguments).size();
        const bool fits = std::any_of(nameForms.begin(), nameForms.end(),
                                      [&](const Form& f) { return f.types.size() == count; });
        if (!fits)
            problems.push_back(name + ": " + std::to_string(count) + " argument names fit no form");
    }
    std::set<std::string_view> seen;
    for (const ScriptFunctionNote& note : ScriptFunctionNotes()) {
        if (!forms.contains(std::string(note.name)))
            problems.push_back(std::string(note.name) + ": a note without a function");
        if (!seen.insert(note.name).second)
            problems.push_back(std::string(note.name) + ": two notes");
    }
    return problems;
}

std::string WithReference(const std::string& document, const std::string& reference) {
    const auto begin = document.find(kReferenceBegin);
    const auto end = document.find(kReferenceEnd);
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return {};
    const auto from = begin + kReferenceBegin.size();
    return document.substr(0, from) + "\n\n" + reference + "\n" + document.substr(end);
}
