// The engine's own: included only inside chai/ and by the engine's own checks.
// Text the library builds from values (to_string of containers, join,
// to_json): bounded and counted while it grows, not once it is made.
#pragma once

#include "chai/Charges.h"
#include "chai/Interpreter.h"
#include "chai/Limits.h"

#include <string>
#include <string_view>

namespace chai::stdlib {

// Each piece added is checked against the run's size bound and counted
// against its memory and its steps (a step per kTextBytesPerStep bytes), so
// that text too long for the run ends it before it is written. The
// finished text is charged once more as it becomes a value, like every
// string: what was charged while building is given back then.
class TextBuilder {
public:
    explicit TextBuilder(Interp& in) : m_in(in) {}

    TextBuilder& operator+=(const std::string& piece) {
        grow(piece.size());
        m_text += piece;
        return *this;
    }
    TextBuilder& operator+=(const char* piece) { return *this += std::string_view(piece); }
    TextBuilder& operator+=(std::string_view piece) {
        grow(piece.size());
        m_text += piece;
        return *this;
    }
    TextBuilder& operator+=(char c) {
        grow(1);
        m_text += c;
        return *this;
    }
    std::string& text() { return m_text; }
    // The text as a value.
    Value finish() {
        if (MemoryBudget* b = MemoryScope::current())
            b->left += m_charged;
        m_charged = 0;
        return Value::make(std::move(m_text));
    }

private:
    void grow(size_t n) {
        check_size(m_text.size() + n);
        check_growth_of(m_text, n);
        m_pending += n;
        // Counted in pieces: most additions are a few characters.
        if (m_pending >= kTextBytesPerStep) {
            charge_memory(m_pending);
            m_charged += m_pending;
            m_in.charge(m_pending / kTextBytesPerStep);
            m_pending = 0;
        }
    }

    Interp& m_in;
    std::string m_text;
    size_t m_pending = 0;
    size_t m_charged = 0;
};

} // namespace chai::stdlib
