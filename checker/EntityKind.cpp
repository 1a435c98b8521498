#include "checker/EntityKind.h"

#include <cctype>
#include <cstddef>

namespace {

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsNamePart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

std::optional<ScriptContext> EntityNamed(std::string_view name) {
    for (ScriptContext context : {ScriptContext::Object, ScriptContext::Ped, ScriptContext::Light})
        if (name == EntityName(context))
            return context;
    return std::nullopt;
}

// Walks the script's code, strings and comments; a string's ${...} is code,
// nested as deep as it goes (a stack of the strings it is inside).
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<ScriptContext> FirstKind() {
        std::size_t depth = 0;        // open braces of the code being read
        std::size_t interpolated = 0; // the ${...} it is inside
        std::size_t outer[64];        // their brace depths
        // Reads a string's text up to its end or a ${, which opens code.
        const auto read_string = [&] {
            if (String() && interpolated < std::size(outer)) {
                outer[interpolated++] = depth;
                depth = 0;
            }
        };
        char last = '\0'; // the last character of code, not blank
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '/' && Next() == '/') {
                while (at_ < text_.size() && text_[at_] != '\n')
                    ++at_;
            } else if (c == '/' && Next() == '*') {
                const std::size_t end = text_.find("*/", at_ + 2);
                at_ = end == std::string_view::npos ? text_.size() : end + 2;
            } else if (c == '"') {
                ++at_;
                read_string();
                last = '"';
                continue;
            } else if (c == '\'') {
                ++at_;
                while (at_ < text_.size() && text_[at_] != '\'')
                    at_ += text_[at_] == '\\' ? 2 : 1;
                ++at_;
                last = '\'';
                continue;
            } else if (c == '{') {
                ++depth;
            } else if (c == '}') {
                if (depth == 0 && interpolated > 0) {
                    // The end of a ${...}: the rest of its string.
                    depth = outer[--interpolated];
                    ++at_;
                    read_string();
                    last = '"';
                    continue;
                }
                if (depth > 0)
                    --depth;
            } else if (IsNameStart(c)) {
                const std::size_t from = at_;
                while (at_ < text_.size() && IsNamePart(text_[at_]))
                    ++at_;
                if (last != '.')
                    if (auto kind = EntityNamed(text_.substr(from, at_ - from)))
                        return kind;
                last = 'a';
                continue;
            } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
                while (at_ < text_.size() && (IsNamePart(text_[at_]) || text_[at_] == '.'))
                    ++at_;
                last = '0';
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c)) == 0)
                last = c;
            ++at_;
        }
        return std::nullopt;
    }

private:
    char Next() const { return at_ + 1 < text_.size() ? text_[at_ + 1] : '\0'; }

    // From inside a string to its end (past the closing quote: false) or to
    // the start of a ${...} (past the "${": true).
    bool String() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\\') {
                at_ += 2;
            } else if (c == '"') {
                ++at_;
                return false;
            } else if (c == '$' && Next() == '{') {
                at_ += 2;
                return true;
            } else {
                ++at_;
            }
        }
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

std::optional<ScriptContext> KindUsedBy(std::string_view script) {
    return Reader(script).FirstKind();
}
