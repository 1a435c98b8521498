// Trial deletion: every object reachable from the tracked ones is counted
// with the references it receives from inside that graph. One with more
// references than that is held from outside (a variable, a table, the host,
// a native frame) and stays, with all it reaches; the rest are cycles.
#include "chai/Collector.h"

#include "chai/Function.h"
#include "chai/stdlib/Range.h"

#include <typeinfo>
#include <unordered_map>

namespace chai {

namespace {

enum class Kind { Box, Payload, List, Function };

struct GraphNode {
    Kind kind;
    const std::type_info* type = nullptr; // payloads
    long uses = 0;
    long internal = 0;
    bool live = false;
    std::vector<const void*> edges;
};

class Graph {
public:
    std::unordered_map<const void*, GraphNode> nodes;
    std::vector<const void*> todo;

    void reach(const void* key, Kind kind, long uses, const std::type_info* type = nullptr) {
        auto [it, fresh] = nodes.try_emplace(key);
        if (fresh) {
            it->second.kind = kind;
            it->second.uses = uses;
            it->second.type = type;
            todo.push_back(key);
        }
    }
    void edge(const void* from, const void* to) {
        nodes[from].edges.push_back(to);
        ++nodes[to].internal;
    }
    void value(const void* from, const Value& v) {
        if (!v.has_box())
            return;
        const auto& b = v.box_ptr();
        reach(b.get(), Kind::Box, b.use_count());
        edge(from, b.get());
    }

    void expand(const void* key) {
        GraphNode& n = nodes[key];
        switch (n.kind) {
        case Kind::Box: {
            auto* b = static_cast<const Box*>(key);
            if (b->owner && b->ops && b->ptr == b->owner.get() && holds_values(*b->ops->type)) {
                reach(b->ptr, Kind::Payload, b->owner.use_count(), b->ops->type);
                edge(key, b->ptr);
            }
            break;
        }
        case Kind::Payload:
            payload(key, *n.type);
            break;
        case Kind::List:
            for (auto& f : *static_cast<const Overloads*>(key)) {
                reach(f.get(), Kind::Function, f.use_count());
                edge(key, f.get());
            }
            break;
        case Kind::Function: {
            std::vector<const Value*> held;
            static_cast<const Function*>(key)->values(held);
            for (auto* v : held)
                value(key, *v);
            break;
        }
        }
    }

private:
    void payload(const void* key, const std::type_info& t) {
        if (same_type(t, typeid(Vector))) {
            for (auto& v : *static_cast<const Vector*>(key))
                value(key, v);
        } else if (same_type(t, typeid(Map))) {
            for (auto& [k, v] : static_cast<const Map*>(key)->entries())
                value(key, v);
        } else if (same_type(t, typeid(DynamicObject))) {
            for (auto& [k, v] : static_cast<const DynamicObject*>(key)->attrs.entries())
                value(key, v);
        } else if (same_type(t, typeid(Pair))) {
            value(key, static_cast<const Pair*>(key)->first);
            value(key, static_cast<const Pair*>(key)->second);
        } else if (same_type(t, typeid(stdlib::Range))) {
            // The element list copies of a range share.
            const auto& items = static_cast<const stdlib::Range*>(key)->items;
            if (items) {
                reach(items.get(), Kind::Payload, items.use_count(), &typeid(Vector));
                edge(key, items.get());
            }
        } else if (same_type(t, typeid(FunctionHandle))) {
            const auto& list = static_cast<const FunctionHandle*>(key)->overloads;
            if (list) {
                reach(list.get(), Kind::List, list.use_count());
                edge(key, list.get());
            }
        }
    }
};

} // namespace

bool holds_values(const std::type_info& t) {
    return same_type(t, typeid(Vector)) || same_type(t, typeid(Map)) ||
           same_type(t, typeid(DynamicObject)) || same_type(t, typeid(Pair)) ||
           same_type(t, typeid(FunctionHandle)) || same_type(t, typeid(stdlib::Range));
}

void collect_cycles(TrackedValues& tracked) {
    // Hold what is still alive; forget the rest.
    std::vector<std::shared_ptr<void>> held;
    std::unordered_map<const void*, long> holds;
    size_t kept = 0;
    for (size_t i = 0; i < tracked.size(); ++i) {
        if (auto p = tracked[i].payload.lock()) {
            ++holds[p.get()];
            held.push_back(std::move(p));
            if (kept != i) // a weak_ptr moved onto itself would be emptied
                tracked[kept] = std::move(tracked[i]);
            ++kept;
        }
    }
    tracked.resize(kept);

    Graph g;
    for (size_t i = 0; i < held.size(); ++i) {
        const void* key = held[i].get();
        g.reach(key, Kind::Payload, held[i].use_count() - holds[key], tracked[i].type);
    }
    while (!g.todo.empty()) {
        const void* key = g.todo.back();
        g.todo.pop_back();
        g.expand(key);
    }

    // What is referred to from outside the graph lives, and all it reaches.
    std::vector<const void*> live;
    for (auto& [key, n] : g.nodes)
        if (n.uses > n.internal) {
            n.live = true;
            live.push_back(key);
        }
    while (!live.empty()) {
        const void* key = live.back();
        live.pop_back();
        for (const void* to : g.nodes[key].edges) {
            GraphNode& t = g.nodes[to];
            if (!t.live) {
                t.live = true;
                live.push_back(to);
            }
        }
    }

    // The rest only refer to each other: empty their boxes to break the links.
    std::vector<std::shared_ptr<void>> freed;
    for (auto& [key, n] : g.nodes) {
        if (n.live || n.kind != Kind::Box)
            continue;
        auto* b = const_cast<Box*>(static_cast<const Box*>(key));
        if (!b->owner)
            continue;
        freed.push_back(std::move(b->owner));
        b->ptr = nullptr;
        b->ops = nullptr;
        b->kind = NumKind::None;
    }
    g.nodes.clear();
    held.clear();
    freed.clear();
    // Forget what has just been freed.
    std::erase_if(tracked, [](const TrackedValue& t) { return t.payload.expired(); });
}

} // namespace chai
