// The engine's own: included only inside chai/ and by the engine's own checks.
// The call sites of the script functions a run is in, for its error reports:
// the first few in the run's own record, the rest on the heap. Most runs
// (an async task's above all) call a few functions deep at most, and make
// no block for them.
#pragma once

#include "chai/Errors.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>

namespace chai {

class CallSites {
public:
    using Entry = std::pair<const std::string*, FilePosition>;
    using const_reverse_iterator = std::reverse_iterator<const Entry*>;

    CallSites() = default;
    CallSites(const CallSites&) = delete;
    CallSites& operator=(const CallSites&) = delete;
    ~CallSites() {
        if (m_data != m_inline)
            delete[] m_data;
    }

    void emplace_back(const std::string* file, FilePosition pos) {
        if (m_size == m_capacity)
            grow();
        m_data[m_size++] = Entry(file, pos);
    }
    void pop_back() { --m_size; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const Entry& back() const { return m_data[m_size - 1]; }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(m_data + m_size); }
    const_reverse_iterator rend() const { return const_reverse_iterator(m_data); }

private:
    static constexpr std::size_t kInPlace = 8;
    void grow() {
        const std::size_t capacity = 2 * m_capacity;
        Entry* data = new Entry[capacity];
        std::copy(m_data, m_data + m_size, data);
        if (m_data != m_inline)
            delete[] m_data;
        m_data = data;
        m_capacity = capacity;
    }

    Entry m_inline[kInPlace];
    Entry* m_data = m_inline;
    std::size_t m_size = 0;
    std::size_t m_capacity = kInPlace;
};

} // namespace chai
