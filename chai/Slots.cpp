#include "chai/Slots.h"

#include <string>
#include <vector>

namespace chai {

namespace slot_pass {

// Names above this many are left to the look-up by name: keeps the pass
// linear in the length of the script.
constexpr size_t kMaxSlots = 64;

// The variables one function body declares, in stack order.
class Frame {
public:
    // The statements of a block: a declaration written as a statement of
    // its own adds a variable for the statements after it.
    void block(Node& b) {
        const size_t mark = m_names.size();
        for (auto& k : b.kids)
            if (k)
                statement(unfinished(k));
        m_names.resize(mark);
    }

    void statement(Node& n) {
        if (n.kind == NodeKind::VarDecl && !n.flag) {
            // The initial value is worked out before the name exists.
            for (auto& k : n.kids)
                if (k)
                    expr(unfinished(k));
            declare(n.text);
            return;
        }
        expr(n);
    }

    void expr(Node& n) {
        switch (n.kind) {
        case NodeKind::Id:
            place(n);
            return;
        case NodeKind::VarDecl:
            if (!n.flag) {
                // Declared only on some paths (`c && (var x = 1)`, the
                // body of an if without braces): the stack's layout after
                // it is not known.
                m_lost = true;
            }
            break;
        case NodeKind::Assign:
            // The value is worked out before the target.
            for (size_t i = n.kids.size(); i-- > 0;)
                if (n.kids[i])
                    expr(unfinished(n.kids[i]));
            return;
        case NodeKind::Def:
        case NodeKind::Lambda:
            function(n);
            return;
        case NodeKind::Class:
            for (auto& k : n.kids)
                if (k)
                    expr(unfinished(k));
            return;
        case NodeKind::Block:
            block(n);
            return;
        case NodeKind::For: {
            const size_t mark = m_names.size();
            for (auto& k : n.kids)
                if (k) {
                    if (&k == &n.kids.front())
                        statement(unfinished(k));
                    else
                        expr(unfinished(k));
                }
            m_names.resize(mark);
            return;
        }
        case NodeKind::RangedFor: {
            if (!n.kids.empty() && n.kids[0])
                expr(unfinished(n.kids[0]));
            const size_t mark = m_names.size();
            declare(n.text);
            for (size_t i = 1; i < n.kids.size(); ++i)
                if (n.kids[i])
                    expr(unfinished(n.kids[i]));
            m_names.resize(mark);
            return;
        }
        case NodeKind::Catch: {
            const size_t mark = m_names.size();
            if (!n.text.empty())
                declare(n.text);
            // The guard (second) is tested before the body (first) runs.
            for (size_t i = n.kids.size(); i-- > 0;)
                if (n.kids[i])
                    expr(unfinished(n.kids[i]));
            m_names.resize(mark);
            return;
        }
        default:
            break;
        }
        for (auto& k : n.kids)
            if (k)
                expr(unfinished(k));
    }

    // A function's body starts a frame of its own, whose first variables
    // are the parameters; its guard runs before the body's frame is set
    // up and keeps the look-up by name.
    static void function(Node& n) {
        if (n.kids.empty() || !n.kids[0])
            return;
        Frame body;
        if (placed_bindings(n) > n.params().size())
            body.declare(kThisName);
        for (auto& p : n.params())
            body.declare(p.name);
        body.block(unfinished(n.kids[0]));
        for (size_t i = 1; i < n.kids.size(); ++i)
            if (n.kids[i])
                Frame{}.expr_unplaced(unfinished(n.kids[i]));
    }

    // Walks n for the functions inside it, placing no names.
    void expr_unplaced(Node& n) {
        m_lost = true;
        expr(n);
    }

private:
    void declare(const std::string& name) {
        if (m_names.size() >= kMaxSlots)
            m_lost = true;
        m_names.push_back(&name);
    }

    void place(Node& n) {
        if (m_lost)
            return;
        for (size_t i = m_names.size(); i-- > 0;)
            if (*m_names[i] == n.text) {
                n.slot = static_cast<int>(i);
                n.slot_count = static_cast<int>(m_names.size());
                return;
            }
    }

    std::vector<const std::string*> m_names;
    bool m_lost = false;
};

} // namespace slot_pass

size_t placed_bindings(const Node& def) {
    const bool method = def.kind == NodeKind::Def && !def.text2().empty();
    return def.params().size() + (method ? 1 : 0);
}

struct TopLevelSlots::Top {
    slot_pass::Frame frame;
};

TopLevelSlots::TopLevelSlots() : m(std::make_unique<Top>()) {}

TopLevelSlots::~TopLevelSlots() = default;

void TopLevelSlots::statement(Node& n) {
    m->frame.statement(n);
}

void resolve_slots(Node& root) {
    // Top-level statements run among variables the tree does not know of
    // (those of earlier runs, of the host, of an eval's caller): those are
    // looked up by name, and the variables the tree declares are placed
    // above the first one it declares, as in a function body.
    slot_pass::Frame{}.block(root);
}

} // namespace chai
