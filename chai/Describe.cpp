// Text and type names of values, and equality, as scripts see them.
#include "chai/Interpreter.h"

namespace chai {

Value Interp::standard_text_value(const Value& v) {
    const Box& b = v.box();
    if (b.kind != NumKind::None)
        return num_text_value(b);
    if (v.is<std::string>())
        return Value::make(v.as<std::string>());
    return v.as<bool>() ? Value::make_text("true", 4) : Value::make_text("false", 5);
}

std::string Interp::to_string(const Value& v, const Node* at) {
    // Numbers, strings and bools as the standard library gives them, while
    // nothing has added to what to_string means.
    const Box& b = v.box();
    if (b.kind != NumKind::None) {
        if (standard(StandardName::ToString))
            return num_to_string(b);
    } else if (v.is<std::string>()) {
        if (standard(StandardName::ToString))
            return v.as<std::string>();
    } else if (v.is<bool>()) {
        if (standard(StandardName::ToString))
            return v.as<bool>() ? "true" : "false";
    }
    Value args[1] = {v};
    Value r = call_named("to_string", args, at);
    if (!r.is<std::string>())
        fail(at, "to_string did not return a string");
    return r.as<std::string>();
}

std::string Interp::type_name(const Value& v) const {
    const Box& b = v.box();
    if (!b.ops)
        return "Undefined";
    if (b.kind != NumKind::None)
        return num_kind_name(b.kind);
    if (v.is<DynamicObject>())
        return v.as<DynamicObject>().type_name;
    if (v.is<exception::eval_error>()) {
        const char* caught = exception::caught_type_name(v.as<exception::eval_error>().kind);
        if (*caught)
            return caught;
    }
    std::string name = core.read([&](const Tables& t) { return t.name_of(*b.ops->type); });
    return name.empty() ? std::string(b.ops->type->name()) : name;
}

ThrownValue Interp::thrown(const Value& v) const {
    // Shown as the host's log shows it: a text in quotes, at most a line's
    // worth of it; numbers, bools and errors by their text; anything else by
    // its type.
    constexpr std::size_t kShownChars = 200;
    std::string shown;
    if (v.is<std::string>()) {
        const std::string& s = v.as<std::string>();
        shown = "\"" + s.substr(0, kShownChars) + (s.size() > kShownChars ? "...\"" : "\"");
    } else if (v.is_number()) {
        shown = num_to_string(v.box());
    } else if (v.is<bool>()) {
        shown = v.as<bool>() ? "true" : "false";
    } else if (v.is<exception::eval_error>()) {
        shown = v.as<exception::eval_error>().reason;
    } else if (v.is<std::runtime_error>()) {
        shown = v.as<std::runtime_error>().what();
    } else {
        shown = "a value of type " + type_name(v);
    }
    return ThrownValue(v, shown);
}

bool Interp::equals(const Value& a, const Value& b, const Node* at) {
    if (a.is_number() && b.is_number())
        return num_compare(NumOp::Eq, a.box(), b.box());
    Value args[2] = {a, b};
    Value r = call_named("==", args, at);
    return r.is<bool>() && r.as<bool>();
}

} // namespace chai
