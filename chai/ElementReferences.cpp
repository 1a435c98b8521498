// c[k] := v: a container's element, or an object's attribute, made the
// value itself. Apart from the evaluator's busy files (Calls.cpp), whose
// inlining it would change.
#include "chai/Interpreter.h"

namespace chai {

Value Interp::bind_element(const Node& n, const Value& r) {
    const Node& target = *n.kids[0];
    return guarded(target, [&] {
        Value c = eval(*target.kids[0]);
        Value i = eval(*target.kids[1]);
        Value* place = nullptr;
        if (c.is_const() && (c.is<Vector>() || c.is<Map>() || c.is<DynamicObject>()))
            fail(&n, "Error, cannot assign to constant value.");
        if (c.is<Vector>() && i.is_number()) {
            auto& v = c.as<Vector>();
            long long k = index_of(i);
            if (k < 0 || static_cast<size_t>(k) >= v.size())
                fail_index(target, k, v.size());
            place = &v[static_cast<size_t>(k)];
        } else if ((c.is<Map>() || c.is<DynamicObject>()) && i.is<std::string>()) {
            // A Map's entry or an object's attribute, made when it is new.
            StringMap& m = c.is<Map>() ? c.as<Map>() : c.as<DynamicObject>().attrs;
            const std::string& key = i.as<std::string>();
            auto it = m.find(key);
            if (it == m.end()) {
                grow_by_one(m.size(), target);
                it = m.add_absent(key, key_hash(key), Value());
            }
            place = &it->second;
        } else {
            fail(&n, "Reference assignment needs a variable or a container's element on the left");
        }
        bind_name(r);
        *place = r;
        return r;
    });
}

} // namespace chai
