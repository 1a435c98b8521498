#pragma once
// The three kinds of scripted entity. Each kind's script engine holds its own
// set of registrations and binds the entity under its own name.
#include <string_view>

enum class ScriptContext { Object, Ped, Light };

// "Object", "Ped" or "Light": the name a script reaches its entity by.
constexpr std::string_view EntityName(ScriptContext context) {
    switch (context) {
    case ScriptContext::Object:
        return "Object";
    case ScriptContext::Ped:
        return "Ped";
    case ScriptContext::Light:
        return "Light";
    }
    return "";
}
