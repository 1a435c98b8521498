// Trial deletion: every object reachable from the tracked ones is counted
// with the references it receives from inside that graph. One with more
// references than that is held from outside (a variable, a table, the host,
// a native frame) and stays, with all it reaches; the rest are cycles.
//
// The graph lives in a few flat arrays (its nodes, their edges, an index of
// the nodes by address), so that a collection over many values allocates a
// handful of blocks rather than one or two per value.
#include "chai/Collector.h"

#include "chai/Function.h"
#include "chai/stdlib/Range.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>

namespace chai {

namespace {

// What a node is, payloads by the kind of value they hold.
enum class Kind : std::uint8_t {
    Box,
    Vector,
    Map,
    Object,
    Pair,
    Range,
    Handle,
    List,
    Function,
    Other
};

Kind payload_kind(const std::type_info& t) {
    // The engine's own records first, by address: only a type seen through
    // another library (a module) has a record of its own with an equal name.
    if (&t == &typeid(DynamicObject))
        return Kind::Object;
    if (&t == &typeid(Vector))
        return Kind::Vector;
    if (&t == &typeid(Map))
        return Kind::Map;
    if (same_type(t, typeid(Vector)))
        return Kind::Vector;
    if (same_type(t, typeid(Map)))
        return Kind::Map;
    if (same_type(t, typeid(DynamicObject)))
        return Kind::Object;
    if (same_type(t, typeid(Pair)) || same_type(t, typeid(MapPair)))
        return Kind::Pair;
    if (same_type(t, typeid(stdlib::Range)))
        return Kind::Range;
    if (same_type(t, typeid(FunctionHandle)))
        return Kind::Handle;
    return Kind::Other;
}

// The kind of what a box's type record says it holds: the records of the
// engine's own types are told by their address, others by their type (by
// its name's hash first: told apart from most without comparing names, as
// every value made is looked at so).
Kind payload_kind(const TypeOps* ops) {
    if (ops == ops_of<DynamicObject>())
        return Kind::Object;
    if (ops == ops_of<Vector>())
        return Kind::Vector;
    if (ops == ops_of<Map>())
        return Kind::Map;
    if (same_ops_type(ops, ops_of<Vector>()))
        return Kind::Vector;
    if (same_ops_type(ops, ops_of<Map>()))
        return Kind::Map;
    if (same_ops_type(ops, ops_of<DynamicObject>()))
        return Kind::Object;
    if (same_ops_type(ops, ops_of<Pair>()) || same_ops_type(ops, ops_of<MapPair>()))
        return Kind::Pair;
    if (same_ops_type(ops, ops_of<stdlib::Range>()))
        return Kind::Range;
    if (same_ops_type(ops, ops_of<FunctionHandle>()))
        return Kind::Handle;
    return Kind::Other;
}

constexpr std::uint32_t kNone = UINT32_MAX;

struct GraphNode {
    const void* key;
    long uses;
    long internal = 0;
    // Its edges: edges[first, first + count), written when it is expanded.
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    Kind kind;
    bool live = false;
};

class Graph {
public:
    std::vector<GraphNode> nodes;
    std::vector<std::uint32_t> edges;
    std::vector<std::uint32_t> todo;

    explicit Graph(std::size_t expected) {
        nodes.reserve(expected);
        std::size_t slots = 64;
        while (slots < 2 * expected)
            slots *= 2;
        m_slots.assign(slots, kNone);
    }

    // The node of `key`, made with `kind` and `uses` when it is new (then
    // also waiting to be expanded); `fresh` says which.
    std::uint32_t reach(const void* key, Kind kind, long uses, bool& fresh) {
        std::size_t mask = m_slots.size() - 1;
        std::size_t i = slot_of(key, mask);
        while (m_slots[i] != kNone) {
            if (nodes[m_slots[i]].key == key) {
                fresh = false;
                return m_slots[i];
            }
            i = (i + 1) & mask;
        }
        fresh = true;
        const auto n = static_cast<std::uint32_t>(nodes.size());
        nodes.push_back(GraphNode{key, uses, 0, 0, 0, kind, false});
        m_slots[i] = n;
        if (2 * nodes.size() > m_slots.size())
            grow();
        todo.push_back(n);
        return n;
    }
    std::uint32_t reach(const void* key, Kind kind, long uses) {
        bool fresh;
        return reach(key, kind, uses, fresh);
    }

    // Writes the edges of node n.
    void expand(std::uint32_t n) {
        const void* key = nodes[n].key;
        const auto first = static_cast<std::uint32_t>(edges.size());
        switch (nodes[n].kind) {
        case Kind::Box: {
            auto* b = static_cast<const Box*>(key);
            if (b->owner && b->ops && b->ptr == b->owner.get()) {
                const Kind k = payload_kind(b->ops);
                if (k != Kind::Other)
                    edge(reach(b->ptr, k, b->owner.use_count()));
            }
            break;
        }
        case Kind::Vector:
            for (auto& v : *static_cast<const Vector*>(key))
                value(v);
            break;
        case Kind::Map:
            for (auto& [k, v] : static_cast<const Map*>(key)->entries())
                value(v);
            break;
        case Kind::Object:
            for (auto& [k, v] : static_cast<const DynamicObject*>(key)->attrs.entries())
                value(v);
            break;
        case Kind::Pair:
            value(static_cast<const Pair*>(key)->first);
            value(static_cast<const Pair*>(key)->second);
            break;
        case Kind::Range: {
            // The element list copies of a range share.
            const auto& items = static_cast<const stdlib::Range*>(key)->items;
            if (items)
                edge(reach(items.get(), Kind::Vector, items.use_count()));
            break;
        }
        case Kind::Handle: {
            const auto& list = static_cast<const FunctionHandle*>(key)->overloads;
            if (list)
                edge(reach(list.get(), Kind::List, list.use_count()));
            break;
        }
        case Kind::List:
            for (auto& f : *static_cast<const Overloads*>(key))
                edge(reach(f.get(), Kind::Function, f.use_count()));
            break;
        case Kind::Function: {
            m_held.clear();
            static_cast<const Function*>(key)->values(m_held);
            for (auto* v : m_held)
                value(*v);
            break;
        }
        case Kind::Other:
            break;
        }
        nodes[n].first = first;
        nodes[n].count = static_cast<std::uint32_t>(edges.size()) - first;
    }

private:
    std::vector<std::uint32_t> m_slots;
    std::vector<const Value*> m_held;

    static std::size_t slot_of(const void* key, std::size_t mask) {
        const auto bits = reinterpret_cast<std::uintptr_t>(key);
        return static_cast<std::size_t>(
                   (static_cast<std::uint64_t>(bits) * 0x9E3779B97F4A7C15ull) >> 32) &
               mask;
    }
    void grow() {
        m_slots.assign(m_slots.size() * 2, kNone);
        const std::size_t mask = m_slots.size() - 1;
        for (std::uint32_t n = 0; n < nodes.size(); ++n) {
            std::size_t i = slot_of(nodes[n].key, mask);
            while (m_slots[i] != kNone)
                i = (i + 1) & mask;
            m_slots[i] = n;
        }
    }
    void edge(std::uint32_t to) {
        edges.push_back(to);
        ++nodes[to].internal;
    }
    void value(const Value& v) {
        if (!v.has_box())
            return;
        const auto& b = v.box_ptr();
        edge(reach(b.get(), Kind::Box, b.use_count()));
    }
};

} // namespace

bool holds_values(const TypeOps* ops) {
    return ops->holds_values;
}

void TrackedValues::forget_dead() {
    std::erase_if(m_values, [](const TrackedValue& t) { return t.payload.expired(); });
    m_look_at = std::max(2 * m_values.size(), kFirstLook);
}

void TrackedValues::forget_dead_since_last() {
    const auto from =
        m_values.begin() + static_cast<std::ptrdiff_t>(std::min(m_since, m_values.size()));
    m_values.erase(std::remove_if(from, m_values.end(),
                                  [](const TrackedValue& t) { return t.payload.expired(); }),
                   m_values.end());
    m_since = m_values.size();
}

void collect_cycles(TrackedValues& tracked_values) {
    std::vector<TrackedValue>& tracked = tracked_values.values();
    // Hold what is still alive; forget the rest.
    std::vector<std::shared_ptr<void>> held;
    held.reserve(tracked.size());
    size_t kept = 0;
    for (size_t i = 0; i < tracked.size(); ++i) {
        if (auto p = tracked[i].payload.lock()) {
            held.push_back(std::move(p));
            if (kept != i) // a weak_ptr moved onto itself would be emptied
                tracked[kept] = std::move(tracked[i]);
            ++kept;
        }
    }
    tracked.resize(kept);

    // Each tracked value starts with the uses nothing here holds: its count
    // less the copies in `held` (a value may be tracked more than once).
    Graph g(4 * held.size());
    for (size_t i = 0; i < held.size(); ++i) {
        bool fresh;
        const std::uint32_t n =
            g.reach(held[i].get(), payload_kind(*tracked[i].type), held[i].use_count() - 1, fresh);
        if (!fresh)
            --g.nodes[n].uses;
    }
    while (!g.todo.empty()) {
        const std::uint32_t n = g.todo.back();
        g.todo.pop_back();
        g.expand(n);
    }

    // What is referred to from outside the graph lives, and all it reaches.
    std::vector<std::uint32_t>& live = g.todo;
    for (std::uint32_t n = 0; n < g.nodes.size(); ++n)
        if (g.nodes[n].uses > g.nodes[n].internal) {
            g.nodes[n].live = true;
            live.push_back(n);
        }
    while (!live.empty()) {
        const GraphNode& from = g.nodes[live.back()];
        live.pop_back();
        for (std::uint32_t e = from.first; e < from.first + from.count; ++e) {
            GraphNode& to = g.nodes[g.edges[e]];
            if (!to.live) {
                to.live = true;
                live.push_back(g.edges[e]);
            }
        }
    }

    // The rest only refer to each other: empty their boxes to break the links.
    std::vector<std::shared_ptr<void>> freed;
    for (const GraphNode& n : g.nodes) {
        if (n.live || n.kind != Kind::Box)
            continue;
        auto* b = const_cast<Box*>(static_cast<const Box*>(n.key));
        if (!b->owner)
            continue;
        freed.push_back(std::move(b->owner));
        b->ptr = nullptr;
        b->ops = nullptr;
        b->kind = NumKind::None;
    }
    g = Graph(0);
    held.clear();
    freed.clear();
    // Forget what has just been freed.
    tracked_values.forget_dead();
    tracked_values.collected();
}

} // namespace chai
