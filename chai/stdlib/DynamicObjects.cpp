// Dynamic objects beyond their attributes: namespaces, explicit objects and
// equality of objects and of function values.
#include "chai/Interpreter.h"
#include "chai/Native.h"
#include "chai/stdlib/Library.h"

namespace chai::stdlib {

namespace {

// The namespace object called `name`, made global when it does not exist.
Value global_namespace(Interp& in, const std::string& name) {
    Value existing(nullptr);
    if (in.core.global(name, existing)) {
        if (!existing.is<DynamicObject>())
            throw exception::runtime_failure("Not a namespace: " + name);
        return existing;
    }
    DynamicObject o;
    o.type_name = "Namespace";
    Value v = Value::make(std::move(o), false);
    in.core.write([&](Tables& t) { t.set_global(name, v); });
    return v;
}

// `namespace("a.b")`: the namespace b inside the namespace a.
Value make_namespace(Interp& in, const std::string& path) {
    if (path.empty())
        throw exception::runtime_failure("Namespace name is empty");
    size_t dot = path.find('.');
    Value ns = global_namespace(in, path.substr(0, dot));
    while (dot != std::string::npos) {
        size_t next = path.find('.', dot + 1);
        std::string part = path.substr(dot + 1, next == std::string::npos ? next : next - dot - 1);
        if (part.empty())
            throw exception::runtime_failure("Namespace name is malformed: " + path);
        auto& attrs = ns.as<DynamicObject>().attrs;
        auto it = attrs.find(part);
        if (it == attrs.end() || it->second.is_undef()) {
            DynamicObject o;
            o.type_name = "Namespace";
            Value inner = Value::make(std::move(o), false);
            attrs[part] = inner;
            ns = inner;
        } else if (!it->second.is<DynamicObject>()) {
            throw exception::runtime_failure("Not a namespace: " + part);
        } else {
            ns = it->second;
        }
        dot = next;
    }
    return ns;
}

bool same_function(const FunctionHandle& a, const FunctionHandle& b) {
    if (a.overloads == b.overloads)
        return true;
    if (!a.overloads || !b.overloads || a.overloads->size() != b.overloads->size())
        return false;
    for (size_t i = 0; i < a.overloads->size(); ++i)
        if ((*a.overloads)[i] != (*b.overloads)[i])
            return false;
    return true;
}

// The same object, or objects of one class whose attributes are equal.
bool same_object(Interp& in, const Value& a, const Value& b) {
    if (&a.as<DynamicObject>() == &b.as<DynamicObject>())
        return true;
    // A script == may change either object: compare copies.
    DynamicObject x = a.as<DynamicObject>();
    DynamicObject y = b.as<DynamicObject>();
    if (x.type_name != y.type_name || x.attrs.size() != y.attrs.size())
        return false;
    for (auto ix = x.attrs.begin(), iy = y.attrs.begin(); ix != x.attrs.end(); ++ix, ++iy) {
        in.charge(1);
        if (ix->first != iy->first)
            return false;
        if (ix->second.is_undef() || iy->second.is_undef()) {
            if (ix->second.is_undef() != iy->second.is_undef())
                return false;
            continue;
        }
        if (!in.equals(ix->second, iy->second, nullptr))
            return false;
    }
    return true;
}

} // namespace

void add_dynamic_objects(Tables& t) {
    t.add_function("namespace", native(1,
                                       [](Interp& in, std::span<Value> a) {
                                           return make_namespace(in, a[0].as<std::string>());
                                       },
                                       {param<std::string>()}));
    t.add_function("set_explicit", native(2,
                                          [](Interp&, std::span<Value> a) {
                                              a[0].as<DynamicObject>().is_explicit =
                                                  a[1].as<bool>();
                                              return Value::void_value();
                                          },
                                          {param<DynamicObject>(), param<bool>()}));
    t.add_function("is_explicit", fun([](const DynamicObject& o) { return o.is_explicit; }));
    t.add_function("get_attrs", fun([](const DynamicObject& o) {
                       charge_elements(o.attrs.size());
                       charge_steps(o.attrs.size());
                       Map m;
                       for (auto& [k, v] : o.attrs)
                           m.emplace(k, v);
                       return m;
                   }));
    t.add_function("has_attr", fun([](const DynamicObject& o, const std::string& name) {
                       return o.attrs.count(name) > 0;
                   }));

    for (bool eq : {true, false}) {
        const char* op = eq ? "==" : "!=";
        t.add_function(op, native(2,
                                  [eq](Interp& in, std::span<Value> a) {
                                      return Value::make(same_object(in, a[0], a[1]) == eq);
                                  },
                                  {param<DynamicObject>(), param<DynamicObject>()}));
        t.add_function(op, native(2,
                                  [eq](Interp&, std::span<Value> a) {
                                      return Value::make(same_function(a[0].as<FunctionHandle>(),
                                                                       a[1].as<FunctionHandle>()) ==
                                                         eq);
                                  },
                                  {param<FunctionHandle>(), param<FunctionHandle>()}));
    }
}

} // namespace chai::stdlib
