/*
 * Decides how well a call's arguments fit a function's parameters, and whether a script's
 * definition repeats an existing one. match() judges each argument on its own and keeps the
 * weakest answer, while redefines() compares two parameter lists, or only the new definition's
 * specificity when the existing function stands for an untyped one.
 */
#include "chai/Function.h"

namespace chai {

namespace {

Match match_one(const ParamSpec& p, const Value& v) {
    if (p.any_number)
        return v.is_number() ? Match::Exact : Match::None;
    if (!p.type) {
        if (p.dyn.empty())
            return Match::Exact;
        if (!v.is<DynamicObject>())
            return Match::None;
        return v.as<DynamicObject>().type_name == p.dyn ? Match::Exact : Match::None;
    }
    const Box& b = v.box();
    if (p.num != NumKind::None) {
        if (b.kind == p.num)
            return (p.mut_ref && b.is_const) ? Match::None : Match::Exact;
        // A non-const reference needs a number of its own kind, so it never takes a converted one.
        if (b.kind == NumKind::None || p.mut_ref)
            return Match::None;
        return Match::Convert;
    }
    if (!b.ops)
        return Match::None;
    if (!same_type(*b.ops->type, *p.type))
        return Match::None;
    if (p.mut_ref && b.is_const)
        return Match::None;
    return Match::Exact;
}

} // namespace

Match Function::match(std::span<const Value> args) const {
    if (m_arity >= 0 && static_cast<size_t>(m_arity) != args.size())
        return Match::None;
    // Convert is the weaker match despite its larger enum value: one converting argument among
    // exact ones makes the whole call Convert.
    Match worst = Match::Exact;
    size_t n = std::min(args.size(), m_params.size());
    for (size_t i = 0; i < n; ++i) {
        Match m = match_one(m_params[i], args[i]);
        if (m == Match::None)
            return Match::None;
        if (m == Match::Convert)
            worst = Match::Convert;
    }
    return worst;
}

bool redefines(const Function& def, const Function& existing) {
    if (def.arity() != existing.arity() || def.has_guard() || existing.has_guard())
        return false;
    switch (existing.origin()) {
    case Origin::Guarded:
        return false;
    case Origin::Untyped:
        // The existing parameters may be one type's part of a split definition, so they are not
        // compared.
        return def.specificity() == 0;
    case Origin::Own:
    case Origin::Cpp:
        break;
    }
    for (size_t i = 0; i < def.params().size() && i < existing.params().size(); ++i) {
        const ParamSpec& p = def.params()[i];
        const ParamSpec& q = existing.params()[i];
        bool same_type = p.type == q.type || (p.type && q.type && *p.type == *q.type);
        if (!same_type || p.dyn != q.dyn || p.num != q.num || p.any_number != q.any_number)
            return false;
    }
    return true;
}

// Parameters of one type, any number and any value give 2 + 1 + 0 = 3.
int Function::count_specific(std::span<const ParamSpec> params) {
    int n = 0;
    for (auto& p : params)
        if (p.type || !p.dyn.empty())
            n += 2;
        else if (p.any_number)
            n += 1;
    return n;
}

} // namespace chai
