// Turns script text into tokens.
#pragma once

#include "chai/Errors.h"
#include "chai/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace chai {

enum class Tok { End, Ident, Number, String, Char, Op };

// One piece of a double-quoted string: literal text, or the source of a
// ${...} expression.
struct StringPart {
    bool is_expr = false;
    std::string text;
    FilePosition pos;
};

struct Token {
    Tok kind = Tok::End;
    std::string text;              // identifier name, operator, or char literal
    Value number;                  // for Tok::Number
    std::vector<StringPart> parts; // for Tok::String
    FilePosition pos;
    bool quoted_ident = false; // `+` written in backticks
    std::string annotation;    // the # lines written just before the token
};

// Lexes the whole text; throws eval_error on malformed input.
std::vector<Token> lex(std::string_view text, const std::string& filename,
                       FilePosition start = {1, 1});

} // namespace chai
