#include "chai/Ast.h"

namespace chai {

Node::~Node() {
    // Children only this node holds are taken apart here, one at a time.
    std::vector<NodePtr> todo;
    for (auto& k : kids)
        if (k && k.use_count() == 1)
            todo.push_back(std::move(k));
    while (!todo.empty()) {
        NodePtr n = std::move(todo.back());
        todo.pop_back();
        for (auto& k : n->kids)
            if (k && k.use_count() == 1)
                todo.push_back(std::move(k));
        // n's destructor now finds no children of its own to follow.
    }
}

} // namespace chai
