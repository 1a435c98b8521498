// The engine's own: included only inside chai/ and by the engine's own checks.
// A short list of call arguments kept on the native stack.
#pragma once

#include "chai/Value.h"

#include <new>
#include <span>
#include <vector>

namespace chai {

class ArgList {
public:
    explicit ArgList(size_t expected) : m_heap_mode(expected > kInline) {
        if (m_heap_mode)
            m_heap.reserve(expected);
    }
    ArgList(const ArgList&) = delete;
    ArgList& operator=(const ArgList&) = delete;
    ~ArgList() {
        if (!m_heap_mode)
            for (size_t i = 0; i < m_n; ++i)
                slot(i)->~Value();
    }

    void push(Value v) {
        if (m_heap_mode) {
            m_heap.push_back(std::move(v));
        } else {
            new (slot(m_n)) Value(std::move(v));
            ++m_n;
        }
    }
    std::span<Value> span() {
        return m_heap_mode ? std::span<Value>(m_heap) : std::span<Value>(slot(0), m_n);
    }

private:
    static constexpr size_t kInline = 6;
    Value* slot(size_t i) { return std::launder(reinterpret_cast<Value*>(m_raw)) + i; }
    alignas(Value) unsigned char m_raw[kInline * sizeof(Value)];
    size_t m_n = 0;
    bool m_heap_mode;
    std::vector<Value> m_heap;
};

} // namespace chai
