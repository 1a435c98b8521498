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
