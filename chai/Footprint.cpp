/*
 * Adds up the bytes reachable from a set of script values, using an explicit work list instead of
 * recursion so that deep nesting does not use up the call stack. Values found inside a container
 * are queued by pointer, and one set of addresses already seen keeps shared or cyclic data from
 * being counted twice. Nothing may change the values during a walk, since the queue points into
 * their containers.
 */
#include "chai/Footprint.h"

#include "chai/Function.h"
#include "chai/stdlib/Range.h"

#include <unordered_set>

namespace chai {

namespace {

// Bytes a function object is taken to hold besides the values it keeps.
constexpr std::size_t kFunctionBytes = 128;

class Walk {
public:
    explicit Walk(std::size_t stop_after) : m_stop(stop_after) {}

    std::size_t run(const std::vector<const Value*>& roots) {
        for (const Value* v : roots)
            if (v)
                value(*v);
        // Looked at between boxes, so the total can pass the limit by all that the last box adds;
        // a limit of 0 still lets one box through.
        while (!m_todo.empty() && m_total <= m_stop) {
            const Value* v = m_todo.back();
            m_todo.pop_back();
            box(v->box());
        }
        return m_total;
    }

private:
    void value(const Value& v) {
        if (v.has_box() && m_seen.insert(&v.box()).second)
            m_todo.push_back(&v);
    }
    bool first_time(const void* p) { return m_seen.insert(p).second; }

    void box(const Box& b) {
        m_total += kBoxBytes;
        if (b.holds_text()) {
            if (first_time(b.ptr))
                m_total += b.ops->bytes(b.ptr);
            return;
        }
        // An object the box does not own, or a pointer to something other than what its owner
        // holds, adds nothing beyond the box. Two boxes on one object count as two boxes and one
        // content.
        if (!b.owner || !b.ops || b.ptr != b.owner.get() || !first_time(b.ptr))
            return;
        m_total += b.ops->bytes ? b.ops->bytes(b.ptr) : 0;
        const std::type_info& t = *b.ops->type;
        if (same_type(t, typeid(Vector))) {
            for (auto& e : *static_cast<const Vector*>(b.ptr))
                value(e);
        } else if (same_type(t, typeid(Map))) {
            for (auto& [k, e] : static_cast<const Map*>(b.ptr)->entries()) {
                m_total += k.capacity();
                value(e);
            }
        } else if (same_type(t, typeid(DynamicObject))) {
            for (auto& [k, e] : static_cast<const DynamicObject*>(b.ptr)->attrs.entries())
                value(e);
        } else if (same_type(t, typeid(Pair)) || same_type(t, typeid(MapPair))) {
            value(static_cast<const Pair*>(b.ptr)->first);
            value(static_cast<const Pair*>(b.ptr)->second);
        } else if (same_type(t, typeid(stdlib::Range))) {
            const auto& items = static_cast<const stdlib::Range*>(b.ptr)->items;
            // Ranges can share one list, so its storage and elements count only at first sight.
            if (items && first_time(items.get())) {
                m_total += items->capacity() * sizeof(Value);
                for (auto& e : *items)
                    value(e);
            }
        } else if (same_type(t, typeid(FunctionHandle))) {
            const auto& list = static_cast<const FunctionHandle*>(b.ptr)->overloads;
            if (!list || !first_time(list.get()))
                return;
            for (auto& f : *list) {
                if (!f || !first_time(f.get()))
                    continue;
                m_total += kFunctionBytes;
                std::vector<const Value*> held;
                f->values(held);
                // These pointers stay queued after `held` is gone, so values() must give values
                // the function itself keeps.
                for (const Value* h : held)
                    value(*h);
            }
        }
    }

    std::size_t m_stop;
    std::size_t m_total = 0;
    std::unordered_set<const void*> m_seen;
    std::vector<const Value*> m_todo;
};

} // namespace

std::size_t footprint(const std::vector<const Value*>& roots, std::size_t stop_after) {
    return Walk(stop_after).run(roots);
}

} // namespace chai
