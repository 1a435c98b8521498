#include "chai/Shapes.h"

#include <vector>

namespace chai {

namespace {

// The arithmetic the int paths do themselves.
bool int_arithmetic(NumOp op) {
    return op == NumOp::Add || op == NumOp::Sub || op == NumOp::Mul || op == NumOp::Div ||
           op == NumOp::Mod;
}

// The names of one statement: all placed with the same count of variables.
class Leaves {
public:
    // A local variable with a place, or an int literal.
    bool take(Node& k) {
        if (k.kind == NodeKind::Literal) {
            const Box& b = k.value.box();
            if (b.kind != NumKind::Int)
                return false;
            k.int_value = *static_cast<const int*>(b.ptr);
            return true;
        }
        if (k.kind != NodeKind::Id || k.slot < 0)
            return false;
        if (m_count >= 0 && k.slot_count != m_count)
            return false;
        m_count = k.slot_count;
        return true;
    }
    // The statement names a variable (so the count is known).
    bool any() const { return m_count >= 0; }
    void mark(Node& n, Shape s) const {
        n.shape = s;
        n.slot_count = m_count;
    }

private:
    int m_count = -1;
};

void mark_node(Node& n) {
    Leaves names;
    switch (n.kind) {
    case NodeKind::Binary:
        if (n.numop >= NumOp::Lt && n.kids.size() == 2 && names.take(unfinished(n.kids[0])) &&
            names.take(unfinished(n.kids[1])) && names.any())
            names.mark(n, Shape::IntCompare);
        return;
    case NodeKind::PreInc:
    case NodeKind::PostInc:
        if (n.kids.size() == 1 && n.kids[0]->kind == NodeKind::Id &&
            names.take(unfinished(n.kids[0])))
            names.mark(n, Shape::IntStep);
        return;
    case NodeKind::Assign: {
        if (!n.flag || n.is_ref || !int_arithmetic(n.numop) || n.kids.size() != 2 ||
            n.kids[0]->kind != NodeKind::Id || !names.take(unfinished(n.kids[0])))
            return;
        Node& r = unfinished(n.kids[1]);
        if (r.kind == NodeKind::Binary) {
            if (!int_arithmetic(r.numop) || r.kids.size() != 2 ||
                !names.take(unfinished(r.kids[0])) || !names.take(unfinished(r.kids[1])))
                return;
        } else if (!names.take(r)) {
            return;
        }
        names.mark(n, Shape::IntCompound);
        return;
    }
    default:
        return;
    }
}

} // namespace

void mark_shapes(Node& root) {
    std::vector<Node*> todo;
    mark_shapes(root, todo);
}

void mark_shapes(Node& root, std::vector<Node*>& todo) {
    // Trees are at most a thousand levels deep, but a list of children may
    // be long: walked with a list of nodes to visit.
    todo.assign(1, &root);
    while (!todo.empty()) {
        Node& n = *todo.back();
        todo.pop_back();
        mark_node(n);
        for (auto& k : n.kids)
            if (k)
                todo.push_back(&unfinished(k));
    }
}

} // namespace chai
