#include "chai/ScriptNames.h"

#include "chai/Parser.h"

#include <memory>

namespace chai {

namespace {

// The names a file makes it reach without saying which.
bool IsLoader(const std::string& name) {
    return name == "eval_file" || name == "use";
}

// A string literal's text, or null.
const std::string* LiteralText(const NodePtr& n) {
    if (!n || n->kind != NodeKind::Literal || !n->value.is<std::string>())
        return nullptr;
    return &n->value.as<std::string>();
}

// A call of a plain name: what it makes the script reach.
void ReadCall(const Node& call, ScriptNames& out) {
    const NodePtr& callee = call.kids.empty() ? nullptr : call.kids[0];
    if (!callee || callee->kind != NodeKind::Id)
        return;
    out.calls.push_back({callee->text, call.pos, false});
    if (callee->text == "eval") {
        out.makes_unknown_names = true;
    } else if (IsLoader(callee->text)) {
        const std::string* name = call.kids.size() == 2 ? LiteralText(call.kids[1]) : nullptr;
        if (name != nullptr)
            out.loaded.push_back(*name);
        else
            out.makes_unknown_names = true;
    }
}

// What one node calls or makes (its kids are read on their own).
void ReadNode(const Node& n, ScriptNames& out) {
    switch (n.kind) {
    case NodeKind::Call:
        ReadCall(n, out);
        break;
    case NodeKind::MethodCall:
        out.calls.push_back({n.text, n.pos, true});
        break;
    case NodeKind::Assign:
        // o.f = ...: an attribute of an object, or a name of a namespace.
        if (!n.kids.empty() && n.kids[0] && n.kids[0]->kind == NodeKind::Dot)
            out.made.insert(n.kids[0]->text);
        break;
    case NodeKind::Def:
    case NodeKind::Class:
    case NodeKind::Attr:
    case NodeKind::VarDecl:
    case NodeKind::RangedFor:
    case NodeKind::Catch:
    case NodeKind::Lambda:
        if (!n.text.empty())
            out.made.insert(n.text);
        for (const Param& p : n.params())
            out.made.insert(p.name);
        for (const std::string& c : n.captures())
            out.made.insert(c);
        break;
    default:
        break;
    }
}

} // namespace

ScriptNames script_names(std::string_view text, const std::string& file) {
    const NodePtr root = parse(text, file);
    ScriptNames out;
    // Depth first, in the order the nodes stand, without recursion.
    std::vector<const Node*> todo{root.get()};
    while (!todo.empty()) {
        const Node* n = todo.back();
        todo.pop_back();
        ReadNode(*n, out);
        for (auto kid = n->kids.rbegin(); kid != n->kids.rend(); ++kid)
            if (*kid)
                todo.push_back(kid->get());
    }
    return out;
}

} // namespace chai
