// The engine's own: included only inside chai/ and by the engine's own checks.
// Turns script text into tokens.
#pragma once

#include "chai/Errors.h"
#include "chai/Value.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chai {

enum class Tok { End, Ident, Number, String, Char, Op };

// The operators: an operator token's code is its place in this list, from 1.
inline constexpr std::string_view kOperators[] = {
    "<<=", ">>=", "::", "..", "==", "!=", "<=", ">=", "&&", "||", "++", "--",
    "+=",  "-=",  "*=", "/=", "%=", "&=", "|=", "^=", "<<", ">>", ":=", "+",
    "-",   "*",   "/",  "%",  "<",  ">",  "=",  "!",  "~",  "&",  "|",  "^",
    "?",   ":",   ";",  ",",  ".",  "(",  ")",  "[",  "]",  "{",  "}"};
// The words the parser looks for: an identifier's code is its place here,
// from 1 (0 for any other name, and for names written in backticks).
inline constexpr std::string_view kKeywords[] = {
    "def", "class", "attr",    "if",     "else",  "while",    "for", "switch", "case",   "default",
    "try", "catch", "finally", "return", "break", "continue", "var", "auto",   "global", "GLOBAL"};

// Equality of short texts, inline.
constexpr bool same_text(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

constexpr std::uint8_t operator_code(std::string_view text) {
    for (std::size_t i = 0; i < std::size(kOperators); ++i)
        if (same_text(kOperators[i], text))
            return static_cast<std::uint8_t>(i + 1);
    return 0;
}

constexpr std::uint8_t keyword_code(std::string_view text) {
    if (text.size() < 2 || text.size() > 8)
        return 0;
    for (std::size_t i = 0; i < std::size(kKeywords); ++i)
        if (same_text(kKeywords[i], text))
            return static_cast<std::uint8_t>(i + 1);
    return 0;
}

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
    std::uint8_t code = 0;     // operator_code or keyword_code of the text
    bool quoted_ident = false; // `+` written in backticks
    bool line_start = false;   // a line ends between the token before and this one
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
