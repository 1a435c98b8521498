// The engine's own: included only inside chai/ and by the engine's own checks.
// Shapes of statements and conditions worked out once per parsed tree.
//
// A counting loop spends its time in a few kinds of statement: a
// comparison of a counter with a bound, a step of the counter, a sum
// updated from it. Marked here once, they are run by the evaluator without
// testing node kinds again on every turn; the marks depend on the tree
// alone (the places of chai/Slots.h), so a tree shared by every engine
// carries them. At run time each path still checks the stack's layout and
// that the values are ints, and leaves anything else to the general
// evaluator before it has evaluated anything.
#pragma once

#include "chai/Ast.h"

#include <vector>

namespace chai {

// Marks the shapes in a freshly parsed tree (not yet shared) whose names
// have their places.
void mark_shapes(Node& root);
// The same with the caller's list of nodes to visit, kept between the
// statements of a parse done in parts.
void mark_shapes(Node& root, std::vector<Node*>& todo);

} // namespace chai
