#include "chai/Value.h"

#include "chai/Charges.h"

#include "chai/Collector.h"
#include "chai/Errors.h"
#include "chai/Function.h"
#include "chai/Limits.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace chai {

namespace {

// Boxes being released on this thread: past this nesting the rest waits in
// a list that the outermost release empties (on Windows, in the thread's
// block, ThreadState.h).
constexpr int kMaxReleaseDepth = 256;
#if !defined(_WIN32)
constinit thread_local int t_release_depth = 0;
constinit thread_local detail::ReleaseList* t_release_later = nullptr;
#endif

// A release inside another: past the deepest nesting the owner waits in
// the outermost one's list.
inline void release_nested(std::shared_ptr<void>& owner, detail::ReleaseList& later, int& depth) {
    if (depth >= kMaxReleaseDepth) {
        later.push_back(std::move(owner));
        return;
    }
    ++depth;
    owner.reset();
    --depth;
}

// Handles copied between two looks at the run's bounds.
constexpr std::size_t kCopyPiece = 1024;

// Elements of a Vector freed between two looks at the run's stop.
constexpr std::size_t kFreePiece = 4096;

// The Vector a box owns alone, when it holds more than a piece: freed a
// piece at a time.
Vector* large_vector(const Box& b) {
    if (b.ptr != b.owner.get() || !same_ops_type(b.ops, ops_of<Vector>()))
        return nullptr;
    auto* v = static_cast<Vector*>(b.ptr);
    return v->size() > kFreePiece ? v : nullptr;
}

// Empties a large Vector from its end a piece at a time, the freeing run
// looking at its stop between pieces: a stop that waits for the run's turn
// waits for no more than a piece of the freeing (look_at_stop_freeing).
void empty_in_pieces(Vector& v) {
    while (v.size() > kFreePiece) {
        v.erase(v.end() - static_cast<std::ptrdiff_t>(kFreePiece), v.end());
        look_at_stop_freeing();
    }
}

} // namespace

#if !defined(_WIN32)
namespace detail {
constinit thread_local MemoryBudget* t_budget = nullptr;
} // namespace detail
#endif

using detail::thread_budget;

void Box::release() {
    if (owner.use_count() > 1)
        return; // owner's destructor releases a shared reference only
    // A string of its own holds no values: nothing nested to bound.
    if (ptr == owner.get() && ops == ops_of<std::string>()) {
        owner.reset();
        return;
    }
    Vector* const large = large_vector(*this);
#if defined(_WIN32)
    detail::ThreadState* s = detail::thread_state();
    if (s && s->release_later) {
        if (large != nullptr)
            empty_in_pieces(*large);
        return release_nested(owner, *s->release_later, s->release_depth);
    }
    s = detail::own_thread_state();
    if (!s) {
        // No block to be had: released at once, nested releases unbounded.
        owner.reset();
        return;
    }
    detail::ReleaseList*& later_of_thread = s->release_later;
    int& depth = s->release_depth;
#else
    if (t_release_later) {
        if (large != nullptr)
            empty_in_pieces(*large);
        return release_nested(owner, *t_release_later, t_release_depth);
    }
    detail::ReleaseList*& later_of_thread = t_release_later;
    int& depth = t_release_depth;
#endif
    detail::ReleaseList later;
    later_of_thread = &later;
    depth = 1;
    if (large != nullptr)
        empty_in_pieces(*large);
    owner.reset();
    while (!later.empty()) {
        std::shared_ptr<void> next = std::move(later.back());
        later.pop_back();
        next.reset();
    }
    later_of_thread = nullptr;
    depth = 0;
#if defined(_WIN32)
    detail::drop_thread_state_if_clear(*s);
#endif
}

std::size_t bytes_of(const std::type_info& t, const void* p) {
    if (same_type(t, typeid(Vector)))
        return static_cast<const Vector*>(p)->capacity() * sizeof(Value);
    if (same_type(t, typeid(std::string)))
        return static_cast<const std::string*>(p)->capacity();
    if (same_type(t, typeid(Map)))
        return static_cast<const Map*>(p)->heap_bytes();
    if (same_type(t, typeid(DynamicObject))) {
        const auto* o = static_cast<const DynamicObject*>(p);
        return o->attrs.heap_bytes() + text_buffer_bytes(o->type_name);
    }
    return 0;
}

void charge_text_copy(std::size_t size) {
    if (size >= kTextBytesPerStep)
        charge_steps(size / kTextBytesPerStep);
}

MemoryScope::MemoryScope(MemoryBudget* budget)
    : m_saved(thread_budget()), m_saved_heap(detail::thread_heap()) {
    detail::set_thread_budget(budget);
    if (budget) {
        HeapCounter* c = &budget->heap;
        // (A budget made current again, around itself, stays where it is.)
        bool held = false;
        for (HeapCounter* o = m_saved_heap; o; o = o->outer)
            held = held || o == c;
        if (!held) {
            c->outer = m_saved_heap;
            detail::set_thread_heap(c);
        }
    } else {
        // Outside any run: the runs' counters pause, watches go on.
        HeapCounter* c = m_saved_heap;
        while (c && c->run)
            c = c->outer;
        detail::set_thread_heap(c);
    }
}

MemoryScope::~MemoryScope() {
    detail::set_thread_budget(m_saved);
    detail::set_thread_heap(m_saved_heap);
}

void charge_memory(std::size_t bytes) {
    MemoryBudget* b = thread_budget();
    if (!b)
        return;
    if (bytes > b->left) {
        b->left = 0;
        throw exception::budget_error("Memory budget exceeded", "", FilePosition{});
    }
    b->left -= bytes;
}

void note_made_string(const std::string& s) {
    note_text_inline(s);
}

void note_made(Box& b) {
    MemoryBudget* budget = thread_budget();
    if (!budget)
        return;
    if (b.ops == ops_of<std::string>()) {
        note_made_string(*static_cast<const std::string*>(b.ptr));
        return;
    }
    charge_memory(kBoxBytes + (b.ops->bytes ? b.ops->bytes(b.ptr) : 0));
    const std::type_info& t = *b.ops->type;
    if (same_ops_type(b.ops, ops_of<Vector>()))
        check_size(static_cast<const Vector*>(b.ptr)->size());
    else if (same_ops_type(b.ops, ops_of<std::string>()))
        check_size(static_cast<const std::string*>(b.ptr)->size());
    else if (same_ops_type(b.ops, ops_of<Map>()))
        check_size(static_cast<const Map*>(b.ptr)->size());
    if (budget->tracked && b.owner && holds_values(b.ops))
        budget->tracked->note(b.owner, t);
}

void check_size(std::size_t elements) {
    MemoryBudget* b = thread_budget();
    if (b && elements > b->max_size)
        throw exception::budget_error("Size limit exceeded (" + std::to_string(b->max_size) + ")",
                                      "", FilePosition{});
}

void charge_elements(std::size_t elements) {
    check_size(elements);
    constexpr std::size_t each = sizeof(Value) + kBoxBytes;
    charge_memory(elements > SIZE_MAX / each ? SIZE_MAX : elements * each);
}

Value Value::void_value() {
    auto b = new_box();
    b->ops = ops_of<VoidType>();
    // VoidType is empty, so the inline storage can hold it.
    static_assert(std::is_empty_v<VoidType>);
    b->ptr = &b->num;
    return Value(std::move(b));
}

void append_handles(std::vector<Value>& to, const std::vector<Value>& from, std::size_t first,
                    std::size_t last) {
    // The larger buffer is refused before it is allocated when the run
    // could not hold it beside the old one.
    if (const std::size_t need = to.size() + (last - first); need > to.capacity())
        check_growth(need * sizeof(Value));
    to.reserve(to.size() + (last - first));
    for (std::size_t i = first; i < last; i += kCopyPiece) {
        const std::size_t n = std::min(kCopyPiece, last - i);
        charge_steps((n + kHandlesPerStep - 1) / kHandlesPerStep);
        const auto at = from.begin() + static_cast<std::ptrdiff_t>(i);
        to.insert(to.end(), at, at + static_cast<std::ptrdiff_t>(n));
    }
}

std::vector<Value> copy_handles(const std::vector<Value>& from) {
    std::vector<Value> out;
    append_handles(out, from, 0, from.size());
    return out;
}

namespace {

// rebind_box() of a string: dst takes a copy in place.
void rebind_text(Box& dst, const Box& src) {
    const auto& s = *static_cast<const std::string*>(src.ptr);
    charge_text_copy(s.size());
    // Copied before dst changes: a run that ends while copying leaves it as
    // it was, and src may be a reference into dst's own string.
    std::string copy = s;
    const TypeOps* ops = src.ops;
    // What dst held goes once dst is set: it may hold src.
    std::shared_ptr<void> old = std::move(dst.owner);
    dst.drop_text();
    dst.ops = ops;
    dst.kind = NumKind::None;
    note_made_string(dst.emplace_text(std::move(copy)));
}

} // namespace

void rebind_box(Box& dst, const Box& src) {
    if (src.ops && src.ptr && src.ptr != &src.num &&
        same_ops_type(src.ops, ops_of<std::string>())) {
        rebind_text(dst, src);
        return;
    }
    bool copies = src.ptr != &src.num && src.ops && src.ops->clone && src.ptr;
    // Copied before dst changes: a run that ends while copying leaves it as it was.
    std::shared_ptr<void> copy = copies ? src.ops->clone(src.ptr) : nullptr;
    // What src points at is copied or held by now: dst's string may go.
    dst.drop_text();
    dst.ops = src.ops;
    dst.kind = src.kind;
    dst.num = src.num;
    if (src.ptr == &src.num) {
        dst.owner.reset();
        dst.ptr = &dst.num;
    } else if (copies) {
        dst.owner = std::move(copy);
        dst.ptr = dst.owner ? dst.owner.get() : src.ptr;
        if (!dst.owner)
            dst.owner = src.owner;
        else
            note_made(dst);
    } else {
        dst.owner = src.owner;
        dst.ptr = src.ptr;
    }
}

Value Value::clone() const {
    Value v;
    rebind_box(v.box(), *m_box);
    return v;
}

} // namespace chai
