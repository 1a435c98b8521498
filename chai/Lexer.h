// Turns script text into tokens.
#pragma once

#include "chai/Errors.h"
#include "chai/Value.h"

#include <memory>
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
    Value number{nullptr};         // for Tok::Number
    std::vector<StringPart> parts; // for Tok::String
    FilePosition pos;
    bool quoted_ident = false; // `+` written in backticks
    std::string annotation;    // the # lines written just before the token
};

// The tokens of a text one at a time, so that a parser holds only the few
// it looks at. The text and file name must outlive the stream. next()
// throws eval_error on malformed input and gives End tokens at the end.
class TokenStream {
public:
    TokenStream(std::string_view text, const std::string& filename, FilePosition start = {1, 1});
    ~TokenStream();
    TokenStream(TokenStream&&) noexcept;
    TokenStream(const TokenStream&) = delete;
    TokenStream& operator=(const TokenStream&) = delete;

    Token next();

private:
    class State;
    std::unique_ptr<State> m_state;
};

// Lexes the whole text; throws eval_error on malformed input.
std::vector<Token> lex(std::string_view text, const std::string& filename,
                       FilePosition start = {1, 1});

} // namespace chai
