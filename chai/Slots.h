// Places of local variables worked out once per parsed tree.
//
// Within a function body the variables a statement can see are laid out
// on the stack in the order the body declares them, so a name used there
// is, at run time, usually at a known place above the first variable the
// body declares. The places are a property of the tree alone (no engine's
// data), so a tree shared by every engine carries them. The evaluator
// trusts a place only after checking the stack has the expected number of
// variables (and the name's hash there); otherwise it looks the name up.
#pragma once

#include "chai/Ast.h"

namespace chai {

// Marks the variable names in the function bodies of a freshly parsed
// tree (not yet shared) with their places.
void resolve_slots(Node& root);

} // namespace chai
