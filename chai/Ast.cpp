#include "chai/Ast.h"

namespace chai {

Node::~Node() {
    // Children only this node holds are taken apart here, one at a time.
    // A node about to go is no longer shared, so its child list may be
    // emptied here.
    std::vector<NodePtr> todo;
    for (auto& k : kids)
        if (k && k.use_count() == 1)
            todo.push_back(std::move(k));
    while (!todo.empty()) {
        NodePtr n = std::move(todo.back());
        todo.pop_back();
        for (auto& k : const_cast<Node&>(*n).kids)
            if (k && k.use_count() == 1)
                todo.push_back(std::move(k));
        // n's destructor now finds no children of its own to follow.
    }
}

FilePosition Node::name_place() const {
    switch (kind) {
    case NodeKind::Call:
        return !kids.empty() && kids[0] && kids[0]->kind == NodeKind::Id ? kids[0]->pos : pos;
    case NodeKind::MethodCall:
    case NodeKind::Dot:
        if (extra && extra->name_pos.line != 0)
            return extra->name_pos;
        return {pos.line, pos.column + 1};
    default:
        return pos;
    }
}

const std::string& Node::empty_text() {
    static const std::string none;
    return none;
}

const std::vector<Param>& Node::no_params() {
    static const std::vector<Param> none;
    return none;
}

const std::vector<std::string>& Node::no_captures() {
    static const std::vector<std::string> none;
    return none;
}

const std::shared_ptr<const std::string>& Node::no_file() {
    static const std::shared_ptr<const std::string> none;
    return none;
}

} // namespace chai
