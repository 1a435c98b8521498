// The engine's own: included only inside chai/ and by the engine's own checks.
// Places of local variables worked out once per parsed tree.
//
// Within a function body the variables a statement can see are laid out
// on the stack in the order the body declares them, after the function's
// parameters, so a name used there is, at run time, usually at a known
// place above the first parameter. Top-level code (a file, an eval string)
// is laid out the same way above the first variable its run declares;
// what was there before (earlier runs, the host's names, an eval's
// caller) is looked up by name. The places are a property of the tree
// alone (no engine's data), so a tree shared by every engine carries them.
// The evaluator trusts a place only after checking the stack has the
// expected number of variables (and the name's hash there); otherwise it
// looks the name up.
#pragma once

#include "chai/Ast.h"

#include <memory>

namespace chai {

// How many of the variables a call of the function `def` (a Def or a
// Lambda node) binds are the first its body's places count: the
// parameters, after `this` for a method or a constructor, which is bound
// just before them.
size_t placed_bindings(const Node& def);

// Marks the variable names of a freshly parsed tree (not yet shared), at
// its top level and in its function bodies, with their places.
void resolve_slots(Node& root);

// resolve_slots() for a file's root a top-level statement at a time, as
// its parse adds them: each statement given in the root's order, once
// parsed, is marked as resolve_slots() marks it in the whole tree (a
// statement's places depend on those before it only).
class TopLevelSlots {
public:
    TopLevelSlots();
    ~TopLevelSlots();
    TopLevelSlots(const TopLevelSlots&) = delete;
    TopLevelSlots& operator=(const TopLevelSlots&) = delete;
    void statement(Node& n);

private:
    struct Top;
    std::unique_ptr<Top> m;
};

} // namespace chai
