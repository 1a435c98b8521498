// from_json and to_json: JSON text to and from nested Maps, Vectors,
// strings, numbers, booleans and null (an undefined value). to_json writes
// arrays on one line and objects a member a line.
#include "chai/Errors.h"
#include "chai/Interpreter.h"
#include "chai/Limits.h"
#include "chai/Native.h"
#include "chai/Utf8.h"
#include "chai/stdlib/Library.h"
#include "chai/stdlib/Text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace chai::stdlib {

namespace {

class JsonReader {
public:
    explicit JsonReader(const std::string& text) : m_s(text) {}

    Value document() {
        Value v = value(0);
        skip_space();
        if (m_i != m_s.size())
            fail("unexpected text after the value");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw exception::runtime_failure("JSON parse error at offset " + std::to_string(m_i) +
                                         ": " + why);
    }
    void skip_space() {
        while (m_i < m_s.size() &&
               (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\n' || m_s[m_i] == '\r'))
            ++m_i;
    }
    bool take(char c) {
        skip_space();
        if (m_i < m_s.size() && m_s[m_i] == c) {
            ++m_i;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c))
            fail(std::string("expected '") + c + "'");
    }
    bool word(const char* w) {
        size_t n = std::char_traits<char>::length(w);
        if (m_s.compare(m_i, n, w) != 0)
            return false;
        m_i += n;
        return true;
    }

    Value value(int depth) {
        if (depth > kMaxJsonDepth)
            fail("nested too deeply");
        charge_steps(1);
        skip_space();
        if (m_i >= m_s.size())
            fail("unexpected end of text");
        char c = m_s[m_i];
        if (c == '{')
            return object(depth);
        if (c == '[')
            return array(depth);
        if (c == '"')
            return Value::make(string());
        if (word("true"))
            return Value::make(true);
        if (word("false"))
            return Value::make(false);
        if (word("null"))
            return Value();
        if (c == '-' || (c >= '0' && c <= '9'))
            return number();
        fail(std::string("unexpected character '") + c + "'");
    }

    Value object(int depth) {
        ++m_i;
        Map m;
        if (take('}'))
            return Value::make(std::move(m));
        do {
            skip_space();
            if (m_i >= m_s.size() || m_s[m_i] != '"')
                fail("expected a key string");
            std::string key = string();
            expect(':');
            grow(m.size());
            m[key] = adopt(value(depth + 1));
        } while (take(','));
        expect('}');
        return Value::make(std::move(m));
    }

    Value array(int depth) {
        ++m_i;
        Vector v;
        if (take(']'))
            return Value::make(std::move(v));
        do {
            grow(v.size());
            v.push_back(adopt(value(depth + 1)));
        } while (take(','));
        expect(']');
        return Value::make(std::move(v));
    }

    unsigned hex4() {
        if (m_i + 4 > m_s.size())
            fail("short \\u escape");
        unsigned cp = 0;
        auto r = std::from_chars(m_s.data() + m_i, m_s.data() + m_i + 4, cp, 16);
        if (r.ptr != m_s.data() + m_i + 4)
            fail("bad \\u escape");
        m_i += 4;
        return cp;
    }

    std::string string() {
        ++m_i; // the opening quote
        std::string out;
        for (;;) {
            if (m_i >= m_s.size())
                fail("unterminated string");
            char c = m_s[m_i++];
            if (c == '"')
                return out;
            // Long strings are counted as they are read.
            if ((out.size() & (kTextBytesPerStep - 1)) == 0) {
                check_size(out.size() + kTextBytesPerStep);
                charge_steps(1);
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_i >= m_s.size())
                fail("unterminated string");
            char e = m_s[m_i++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned cp = hex4();
                if (cp >= 0xD800 && cp < 0xDC00 && m_s.compare(m_i, 2, "\\u") == 0) {
                    m_i += 2;
                    unsigned low = hex4();
                    if (low < 0xDC00 || low >= 0xE000)
                        fail("bad surrogate pair");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                append_utf8(out, cp);
                break;
            }
            default:
                fail(std::string("unknown escape '\\") + e + "'");
            }
        }
    }

    Value number() {
        size_t start = m_i;
        if (m_s[m_i] == '-')
            ++m_i;
        bool floating = false;
        while (m_i < m_s.size()) {
            char c = m_s[m_i];
            if (c == '.' || c == 'e' || c == 'E' || c == '+' || (c == '-' && m_i > start))
                floating = true;
            else if (c < '0' || c > '9')
                break;
            ++m_i;
        }
        const char* b = m_s.data() + start;
        const char* e = m_s.data() + m_i;
        if (!floating) {
            // A whole number is an int64_t, as in ChaiScript: arithmetic
            // on it does not wrap at 32 bits.
            std::int64_t n = 0;
            auto r = std::from_chars(b, e, n);
            if (r.ec == std::errc() && r.ptr == e)
                return Value::make(n);
        }
        double d = 0;
        auto r = std::from_chars(b, e, d);
        if (r.ptr != e)
            fail("bad number");
        if (r.ec != std::errc())
            fail("number out of range");
        return Value::make(d);
    }

    // One more element in a container of `size`: counted against the run's
    // limits before it is added.
    static void grow(size_t size) {
        check_size(size + 1);
        charge_memory(sizeof(Value) + kBoxBytes);
    }

    const std::string& m_s;
    size_t m_i = 0;
};

void write_string(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void write_number(std::string& out, const Box& b) {
    if (num_is_integral(b.kind) && b.kind != NumKind::Char) {
        out += num_to_string(b);
        return;
    }
    if (b.kind == NumKind::Char) {
        write_string(out, std::string(1, *static_cast<const char*>(b.ptr)));
        return;
    }
    double d = num_get<double>(b);
    if (!std::isfinite(d))
        throw exception::runtime_failure("JSON has no form for " + num_to_string(b));
    char buf[64];
    auto r = b.kind == NumKind::Float ? std::to_chars(buf, buf + sizeof buf, num_get<float>(b))
                                      : std::to_chars(buf, buf + sizeof buf, d);
    std::string text(buf, r.ptr);
    // Keep it a floating point number when read back.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    out += text;
}

// Text of its own, added to the document at once.
void write_piece(TextBuilder& out, void (*writer)(std::string&, const std::string&),
                 const std::string& s) {
    std::string piece;
    writer(piece, s);
    out += piece;
}

void write(Interp& in, TextBuilder& out, const Value& v, int depth) {
    if (depth > kMaxJsonDepth)
        throw exception::runtime_failure("to_json: value nested too deeply (or contains itself)");
    if (v.is_undef() || v.is<VoidType>()) {
        out += "null";
    } else if (v.is<bool>()) {
        out += v.as<bool>() ? "true" : "false";
    } else if (v.is_number()) {
        std::string piece;
        write_number(piece, v.box());
        out += piece;
    } else if (v.is<std::string>()) {
        write_piece(out, write_string, v.as<std::string>());
    } else if (v.is<Vector>()) {
        Vector items = copy_handles(v.as<Vector>());
        out += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            in.charge(1);
            if (i)
                out += ", ";
            write(in, out, items[i], depth + 1);
        }
        out += ']';
    } else if (v.is<Map>() || v.is<DynamicObject>()) {
        // An object is written a member a line, indented two spaces a level:
        // {\n  "a" : 1,\n  "b" : null\n}; an empty one is {\n\n}.
        const Map& from = v.is<Map>() ? v.as<Map>() : v.as<DynamicObject>().attrs;
        Map items = from;
        const std::string pad(2 * static_cast<size_t>(depth), ' ');
        out += "{\n";
        bool first = true;
        for (auto& [k, e] : items) {
            in.charge(1);
            if (!first)
                out += ",\n";
            first = false;
            out += pad;
            out += "  ";
            write_piece(out, write_string, k);
            out += " : ";
            write(in, out, e, depth + 1);
        }
        out += '\n';
        out += pad;
        out += '}';
    } else {
        throw exception::runtime_failure("Unknown object type to convert to JSON");
    }
}

} // namespace

void add_json(Tables& t) {
    t.add_function("from_json", native(1,
                                       [](Interp&, std::span<Value> a) {
                                           return JsonReader(a[0].as<std::string>()).document();
                                       },
                                       {param<std::string>()}));
    t.add_function("to_json", native(1, [](Interp& in, std::span<Value> a) {
                       TextBuilder out(in);
                       write(in, out, a[0], 0);
                       return out.finish();
                   }));
}

} // namespace chai::stdlib
