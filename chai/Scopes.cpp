#include "chai/Scopes.h"

namespace chai {

namespace {

Node& mut(const NodePtr& p) {
    // The tree is still private to the parse that made it.
    return const_cast<Node&>(*p);
}

// Whether running n declares a variable in the scope it runs in.
bool declares(const Node& n) {
    switch (n.kind) {
    case NodeKind::VarDecl:
        if (!n.flag)
            return true;
        break;
    case NodeKind::Block:
    case NodeKind::For:
    case NodeKind::RangedFor:
    case NodeKind::Catch:
    case NodeKind::Def:
    case NodeKind::Lambda:
    case NodeKind::Class:
        return false;
    default:
        break;
    }
    for (auto& k : n.kids)
        if (k && declares(*k))
            return true;
    return false;
}

void mark(Node& n) {
    if (n.kind == NodeKind::Block) {
        n.own_scope = false;
        for (auto& k : n.kids)
            if (k && declares(*k)) {
                n.own_scope = true;
                break;
            }
    }
    for (auto& k : n.kids)
        if (k)
            mark(mut(k));
}

} // namespace

void mark_scopes(Node& root) {
    mark(root);
}

} // namespace chai
