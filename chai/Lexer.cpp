/*
 * Cuts script text into tokens in one forward pass. Each call of next() first skips white space
 * and comments, gathering # lines on the way, then picks a reader by the first character of what
 * follows. The readers share one position and move it forward through take(), which keeps line and
 * column in step with it. Malformed input leaves through fail() as an eval_error, placed for a
 * literal or block comment at its opening, not where the text ran out. TokenStream hands its calls
 * to this state, and lex() runs a stream to its End token.
 */
#include "chai/Lexer.h"

#include "chai/Utf8.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace chai {

namespace {

// The character the text starts with, as an error shows it: a printable
// character as it is (a UTF-8 character whole), any other byte (a NUL, a
// control byte, a byte that starts no UTF-8 character) as \xNN, so that the
// text is whole and printable.
std::string shown_character(std::string_view text) {
    // Empty text counts as a NUL and gives \x00. An escape byte, 0x1B, is split into its two
    // halves, 1 and 11, and shows as \x1b.
    static const char digits[] = "0123456789abcdef";
    const unsigned char u = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    const std::size_t length = utf8_length(text);
    if (u >= 0x20 && u != 0x7F && length > 0)
        return std::string(text.substr(0, length));
    return {'\\', 'x', digits[u >> 4], digits[u & 0xF]};
}

} // namespace

// Holds a view of the text and a reference to the file name, not copies, while the tokens it gives
// out own their strings. Those tokens can therefore outlive the text, but the state cannot.
class TokenStream::State {
public:
    State(std::string_view t, const std::string& f, FilePosition start)
        : m_text(t), m_file(f), m_line(start.line), m_col(start.column) {
        // The mark is stepped over without take(), so the first real character still has the
        // start's column. The #! test comes after it because a mark may stand before that line.
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF")
            m_i = 3; // a UTF-8 byte-order mark
        if (m_text.substr(m_i, 2) == "#!")
            skip_line();
    }

    Token next() {
        // Taken after the previous token has been read in full, so a line end inside a string
        // literal does not count, only those in the space, comments and # lines between two
        // tokens.
        const int line_before = m_line;
        skip_space();
        Token t;
        // Line ends inside comments count: code after `// ...` or a
        // comment over several lines starts a line of its own.
        t.line_start = m_line != line_before;
        // The token takes over the gathered # lines, whatever its kind. The clear() is needed
        // because a moved-from string may hold anything, and the next # line is appended to it.
        t.annotation = std::move(m_annotation);
        m_annotation.clear();
        t.pos = here();
        // The token is still of its default kind, End, and nothing moves on from here, so further
        // calls go on giving End.
        if (m_i >= m_text.size())
            return t;
        char c = m_text[m_i];
        // The casts to unsigned char here and below are required: the <cctype> functions are
        // undefined for negative values, which bytes above 0x7F are where char is signed.
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            t.kind = Tok::Ident;
            size_t from = m_i;
            while (m_i < m_text.size() &&
                   (std::isalnum(static_cast<unsigned char>(m_text[m_i])) || m_text[m_i] == '_'))
                take();
            t.text.assign(m_text.substr(from, m_i - from));
            t.code = keyword_code(t.text);
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && m_i + 1 < m_text.size() &&
                    std::isdigit(static_cast<unsigned char>(m_text[m_i + 1])))) {
            // This test stands before the operators so that .5 is read as a number. In 1..5 the
            // first dot is followed by another dot, so it goes on to op() and becomes the range
            // operator.
            t.kind = Tok::Number;
            t.number = number(t.pos);
        } else if (c == '"') {
            t.kind = Tok::String;
            t.parts = string_literal(t.pos);
        } else if (c == '\'') {
            t.kind = Tok::Char;
            t.text = char_literal(t.pos);
        } else if (c == '`') {
            // The name is taken as written, with no escapes, and must close on its own line. Its
            // code stays 0, so a keyword in backticks is an ordinary name.
            take();
            t.kind = Tok::Ident;
            t.quoted_ident = true;
            while (m_i < m_text.size() && m_text[m_i] != '`' && m_text[m_i] != '\n')
                t.text += take();
            if (m_i >= m_text.size() || m_text[m_i] != '`')
                fail("Missing closing backtick", t.pos);
            take();
        } else {
            t.kind = Tok::Op;
            t.text = op(t.pos, t.code);
        }
        return t;
    }

private:
    FilePosition here() const { return {m_line, m_col}; }

    // Does not check for the end: callers make sure that a character is left. Columns count bytes,
    // so a two-byte UTF-8 character moves the column by two.
    char take() {
        char c = m_text[m_i++];
        if (c == '\n') {
            ++m_line;
            m_col = 1;
        } else {
            ++m_col;
        }
        return c;
    }

    // Gives NUL past the end, which matches none of the characters tested for. A NUL in the text
    // looks the same, so loops that run to the end of the text compare m_i with its size instead.
    char peek(size_t ahead = 0) const {
        return m_i + ahead < m_text.size() ? m_text[m_i + ahead] : '\0';
    }

    [[noreturn]] void fail(const std::string& why, FilePosition p) const {
        throw exception::eval_error(why, m_file, p);
    }

    // Stops before the line end, leaving it for skip_space(), so that the next token is seen to
    // start a line.
    void skip_line() {
        while (m_i < m_text.size() && m_text[m_i] != '\n')
            take();
    }

    // Goes round until neither space nor a comment is found, since they may follow each other in
    // any order.
    void skip_space() {
        for (;;) {
            while (m_i < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_i])))
                take();
            if (peek() == '#') {
                // An annotation line; the lines before a definition are kept.
                size_t from = m_i;
                skip_line();
                // Several # lines are joined by line ends, and blank lines or other comments
                // between them do not part them. The carriage return of a CRLF line end is
                // dropped.
                if (!m_annotation.empty())
                    m_annotation += '\n';
                m_annotation.append(m_text.substr(from, m_i - from));
                if (!m_annotation.empty() && m_annotation.back() == '\r')
                    m_annotation.pop_back();
            } else if (peek() == '/' && peek(1) == '/') {
                skip_line();
            } else if (peek() == '/' && peek(1) == '*') {
                FilePosition p = here();
                take();
                take();
                while (m_i < m_text.size() && !(peek() == '*' && peek(1) == '/'))
                    take();
                if (m_i >= m_text.size())
                    fail("Unclosed block comment", p);
                take();
                take();
            } else {
                return;
            }
        }
    }

    // Gathers the digits without prefix or suffix, settles base and kind, then converts. A minus
    // sign is never part of the number; it comes out as an operator token.
    Value number(FilePosition p) {
        std::string digits;
        bool is_float = false;
        int base = 10;
        if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
            base = 16;
            take();
            take();
            while (std::isxdigit(static_cast<unsigned char>(peek())))
                digits += take();
        } else if (peek() == '0' && (peek(1) == 'b' || peek(1) == 'B')) {
            base = 2;
            take();
            take();
            while (peek() == '0' || peek() == '1')
                digits += take();
        } else {
            while (std::isdigit(static_cast<unsigned char>(peek())))
                digits += take();
            // The dot belongs to the number only if a digit follows. That leaves 1..5 as 1, .. and
            // 5, and lets a member name follow the dot in 1.name.
            if (peek() == '.' && std::isdigit(static_cast<unsigned char>(peek(1)))) {
                is_float = true;
                digits += take();
                while (std::isdigit(static_cast<unsigned char>(peek())))
                    digits += take();
            }
            // An e counts as an exponent only with a digit after it or after its sign, so up to
            // three characters are looked at before any is taken. The second take() below is the
            // sign or the first digit.
            if ((peek() == 'e' || peek() == 'E') &&
                (std::isdigit(static_cast<unsigned char>(peek(1))) ||
                 ((peek(1) == '-' || peek(1) == '+') &&
                  std::isdigit(static_cast<unsigned char>(peek(2)))))) {
                is_float = true;
                digits += take();
                digits += take();
                while (std::isdigit(static_cast<unsigned char>(peek())))
                    digits += take();
            }
        }
        // Reached by a prefix without digits, such as 0x or 0b.
        if (digits.empty())
            fail("Malformed number", p);
        // 010 is 8 and 08 is refused, while a lone 0 stays decimal. Fractions and exponents are
        // exempt: 010.5 is ten and a half.
        if (!is_float && base == 10 && digits.size() > 1 && digits[0] == '0') {
            // A leading zero makes the literal octal, as in C++.
            if (digits.find_first_not_of("01234567") != std::string::npos)
                fail("Malformed number", p);
            base = 8;
        }
        // Each suffix picks the conversion of its own width, so the digits are rounded once,
        // straight to the type of the value.
        if (is_float) {
            char s = peek();
            if (s == 'f' || s == 'F') {
                take();
                return Value::make(std::strtof(digits.c_str(), nullptr), false);
            }
            if (s == 'l' || s == 'L') {
                take();
                return Value::make(std::strtold(digits.c_str(), nullptr), false);
            }
            return Value::make(std::strtod(digits.c_str(), nullptr), false);
        }
        // Only for base 10, so 017f is refused further down. In hexadecimal an f has already been
        // taken as a digit.
        if ((peek() == 'f' || peek() == 'F') && base == 10) {
            // 10f: a whole number written as a float
            take();
            return Value::make(std::strtof(digits.c_str(), nullptr), false);
        }
        // Takes one u and up to two l, in any order and case. A letter left over, as in 10uu or
        // 12ab, is refused below instead of starting a name.
        bool u = false;
        int longs = 0;
        for (;;) {
            char s = peek();
            if ((s == 'u' || s == 'U') && !u) {
                u = true;
                take();
            } else if ((s == 'l' || s == 'L') && longs < 2) {
                ++longs;
                take();
            } else {
                break;
            }
        }
        if (std::isalpha(static_cast<unsigned char>(peek())) || peek() == '_')
            fail("Malformed number", p);
        // strtoull sets errno only on failure and never clears it, so an old ERANGE would refuse a
        // good number. The largest value is also a valid result, so the return value alone cannot
        // tell.
        errno = 0;
        unsigned long long v = std::strtoull(digits.c_str(), nullptr, base);
        if (errno == ERANGE)
            fail("Number out of range", p);
        // The type follows C++: the first of the candidate types that holds it.
        bool allow_unsigned = u || base != 10;
        // With a 32-bit int, 0xFFFFFFFF does not fit int and becomes unsigned, while decimal
        // 4294967295 skips the unsigned types and becomes the first of long and long long that
        // holds it. Each l rules out the narrower types, and u rules out the signed ones.
        if (!u && longs == 0 && v <= INT_MAX)
            return Value::make(static_cast<int>(v), false);
        if (allow_unsigned && longs == 0 && v <= UINT_MAX)
            return Value::make(static_cast<unsigned>(v), false);
        if (!u && longs <= 1 && v <= LONG_MAX)
            return Value::make(static_cast<long>(v), false);
        if (allow_unsigned && longs <= 1 && v <= ULONG_MAX)
            return Value::make(static_cast<unsigned long>(v), false);
        if (!u && v <= LLONG_MAX)
            return Value::make(static_cast<long long>(v), false);
        return Value::make(static_cast<unsigned long long>(v), false);
    }

    static int hex_value(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Appends the code point as UTF-8.
    void utf8(std::string& out, unsigned long cp, FilePosition p) const {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            fail("Invalid 32 bit universal character", p);
        append_utf8(out, cp);
    }

    // Reads exactly `count` hex digits (at most `count` when not exact).
    unsigned long hex_digits(int count, bool exact, FilePosition p) {
        // At most eight digits are asked for, which fit the 32 bits an unsigned long has at least.
        // The end of the text reads as NUL and ends the loop like any other character that is not
        // a digit.
        unsigned long v = 0;
        int n = 0;
        while (n < count && hex_value(peek()) >= 0) {
            v = v * 16 + static_cast<unsigned long>(hex_value(take()));
            ++n;
        }
        if (n == 0 || (exact && n != count))
            fail("Incomplete unicode escape sequence", p);
        return v;
    }

    // Expects the backslash to be taken and a character to be left after it; both callers check
    // that. The position is the literal's start, used for errors.
    void escape(std::string& out, FilePosition p) {
        char c = take();
        switch (c) {
        case 'n':
            out += '\n';
            return;
        case 't':
            out += '\t';
            return;
        case 'r':
            out += '\r';
            return;
        case 'a':
            out += '\a';
            return;
        case 'b':
            out += '\b';
            return;
        case 'f':
            out += '\f';
            return;
        case 'v':
            out += '\v';
            return;
        case '\\':
        case '"':
        case '\'':
        case '$':
        case '`':
        case '?':
            out += c;
            return;
        case 'x':
            out += static_cast<char>(hex_digits(2, false, p));
            return;
        case 'u':
            utf8(out, hex_digits(4, true, p), p);
            return;
        case 'U':
            utf8(out, hex_digits(8, true, p), p);
            return;
        default:
            if (c >= '0' && c <= '7') {
                // Up to three octal digits, as in C++.
                unsigned v = static_cast<unsigned>(c - '0');
                for (int i = 0; i < 2 && peek() >= '0' && peek() <= '7'; ++i)
                    v = v * 8 + static_cast<unsigned>(take() - '0');
                // Three octal digits can exceed a byte, and only the low eight bits are kept: \101
                // is 65, and \777 is 511, cut to 255.
                out += static_cast<char>(v & 0xFF);
                return;
            }
            // The character has been taken already, so the view starts one back to show it whole.
            fail("Unknown escaped sequence in string: \\" + shown_character(m_text.substr(m_i - 1)),
                 p);
        }
    }

    // Gives text and expression pieces by turns, starting and ending with text even where that is
    // empty: a${b} gives a, b and an empty piece, and a string without expressions gives one
    // piece. Line ends are allowed inside.
    std::vector<StringPart> string_literal(FilePosition p) {
        take();
        std::vector<StringPart> parts;
        StringPart cur;
        for (;;) {
            if (m_i >= m_text.size())
                fail("Unclosed quoted string", p);
            char c = peek();
            if (c == '"') {
                take();
                break;
            }
            if (c == '\\') {
                take();
                if (m_i >= m_text.size())
                    fail("Unclosed quoted string", p);
                escape(cur.text, p);
            } else if (c == '$' && peek(1) == '{') {
                // Moving from cur leaves its contents unspecified, so it is set afresh before more
                // text is added.
                parts.push_back(std::move(cur));
                cur = StringPart{};
                take();
                take();
                StringPart e;
                e.is_expr = true;
                // Taken after the opening ${, so it is the place of the expression's first
                // character, in the form a TokenStream takes as its start.
                e.pos = here();
                // Counts open braces so that a block within the expression does not end it: in
                // ${f({1})} the depth goes 1, 2, 1, 0. The source is copied as written, escapes
                // included, and a double quote in it does not end the literal.
                int depth = 1;
                for (;;) {
                    if (m_i >= m_text.size())
                        fail("Unclosed in-string eval", p);
                    char d = peek();
                    if (d == '{')
                        ++depth;
                    if (d == '}' && --depth == 0) {
                        take();
                        break;
                    }
                    e.text += take();
                }
                parts.push_back(std::move(e));
            } else {
                cur.text += take();
            }
        }
        parts.push_back(std::move(cur));
        return parts;
    }

    std::string char_literal(FilePosition p) {
        take();
        std::string s;
        while (m_i < m_text.size() && peek() != '\'') {
            if (peek() == '\\') {
                take();
                // A backslash at the very end leaves the loop for the unclosed error below, as
                // escape() needs a character to take.
                if (m_i >= m_text.size())
                    break;
                escape(s, p);
            } else {
                s += take();
            }
        }
        if (m_i >= m_text.size())
            fail("Unclosed single-quoted string", p);
        take();
        // The size is in bytes after escapes, so an empty literal is refused, and so is a
        // character of several UTF-8 bytes.
        if (s.size() != 1)
            fail("Single-quoted strings must be 1 character long", p);
        return s;
    }

    // The operator at the current place, and its code.
    std::string op(FilePosition p, std::uint8_t& code) {
        // The first match wins, so <<= is never read as << and =. An operator added to the list
        // must stand before every shorter one it starts with.
        std::string_view rest = m_text.substr(m_i);
        // Longest first: the list has the three-character operators, then
        // the two-character ones, then the single characters.
        for (std::size_t i = 0; i < std::size(kOperators); ++i) {
            std::string_view o = kOperators[i];
            if (rest.size() >= o.size() && same_text(rest.substr(0, o.size()), o)) {
                for (std::size_t k = 0; k < o.size(); ++k)
                    take();
                // The place in the list counted from 1, equal to what operator_code() gives for
                // the same text; 0 is left for tokens without a code.
                code = static_cast<std::uint8_t>(i + 1);
                return std::string(o);
            }
        }
        fail("Unexpected character '" + shown_character(rest) + "'", p);
    }

    std::string_view m_text;
    const std::string& m_file;
    size_t m_i = 0;
    std::string m_annotation;
    int m_line;
    int m_col;
};

TokenStream::TokenStream(std::string_view text, const std::string& filename, FilePosition start)
    : m_state(std::make_unique<State>(text, filename, start)) {}

// Defined here, where State is complete, because unique_ptr needs the full type to delete it. A
// stream that was moved from has no state left, so next() must not be called on it.
TokenStream::~TokenStream() = default;
TokenStream::TokenStream(TokenStream&&) noexcept = default;

Token TokenStream::next() {
    return m_state->next();
}

std::vector<Token> lex(std::string_view text, const std::string& filename, FilePosition start) {
    TokenStream s(text, filename, start);
    std::vector<Token> out;
    // The End token is stored too, so the result is never empty and its last token can serve as a
    // stop mark.
    do {
        out.push_back(s.next());
    } while (out.back().kind != Tok::End);
    return out;
}

} // namespace chai
