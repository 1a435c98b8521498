// Which blocks open a scope of their own, worked out once per parsed tree.
//
// A block opens a scope only when it declares variables itself: a `var`
// among its statements or inside them, but not inside the blocks, loops,
// catches and functions within it, which have scopes of their own. Any
// other block runs in the scope around it, so a variable an `eval` or
// `use` inside it declares belongs to that scope: in the body of a `for`
// loop, the loop's own scope, where its counter lives.
#pragma once

#include "chai/Ast.h"

namespace chai {

// Marks the blocks of a freshly parsed tree (not yet shared).
void mark_scopes(Node& root);

} // namespace chai
