// The engine's own: included only inside chai/ and by the engine's own checks.
// Builds the syntax tree of a script from its tokens.
#pragma once

#include "chai/Ast.h"

#include <memory>
#include <string>
#include <string_view>

namespace chai {

// Parses a whole script into a Block node; throws eval_error on bad syntax.
NodePtr parse(std::string_view text, const std::string& filename);

} // namespace chai
