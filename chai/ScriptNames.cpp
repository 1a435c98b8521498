#include "chai/ScriptNames.h"

#include "chai/FileCache.h"
#include "chai/Limits.h"
#include "chai/Parser.h"
#include "chai/ScriptFile.h"

#include <memory>
#include <unordered_map>
#include <utility>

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

// A call whose callee is a plain name.
bool CallsAName(const Node& n) {
    return n.kind == NodeKind::Call && !n.kids.empty() && n.kids[0] &&
           n.kids[0]->kind == NodeKind::Id;
}

// A method origin waiting for the index of its call (known once the walk
// has listed it): in `calls[at].object`, or in `assigned[name][at]`.
struct PendingOrigin {
    const Node* call;
    std::string variable; // empty: a call's object
    std::size_t at;
};

// The names of one tree, read node by node.
class Reader {
public:
    void walk(const Node& root);
    ScriptNames result() && { return std::move(m_out); }

private:
    // What one node calls or makes (its kids are read on their own).
    void read(const Node& n, bool in_function);
    void read_call(const Node& call, bool in_function);
    // A name made; a parameter's, a capture's, a loop or catch variable's
    // value comes from where the text does not tell.
    void make(const std::string& name, bool origin_unknown);
    ValueOrigin origin_of(const NodePtr& value);
    void assign(const std::string& name, const NodePtr& value);

    ScriptNames m_out;
    // Where each method call stands in m_out.calls.
    std::unordered_map<const Node*, std::size_t> m_index;
    std::vector<PendingOrigin> m_pending;
    std::set<std::string> m_made_otherwise;
};

void Reader::walk(const Node& root) {
    // Depth first, in the order the nodes stand, without recursion.
    std::vector<std::pair<const Node*, bool>> todo{{&root, false}};
    while (!todo.empty()) {
        const auto [n, in_function] = todo.back();
        todo.pop_back();
        read(*n, in_function);
        const bool inner = in_function || n->kind == NodeKind::Def || n->kind == NodeKind::Lambda ||
                           n->kind == NodeKind::Class;
        // A called name was read with its call.
        const std::size_t first = CallsAName(*n) ? 1 : 0;
        for (std::size_t k = n->kids.size(); k > first; --k)
            if (const NodePtr& kid = n->kids[k - 1])
                todo.emplace_back(kid.get(), inner);
    }
    for (const PendingOrigin& p : m_pending) {
        const auto found = m_index.find(p.call);
        ValueOrigin& origin =
            p.variable.empty() ? m_out.calls[p.at].object : m_out.assigned[p.variable][p.at];
        if (found == m_index.end())
            origin = {};
        else
            origin.call = found->second;
    }
    for (const std::string& name : m_made_otherwise)
        m_out.defined_at.erase(name);
}

void Reader::read_call(const Node& call, bool in_function) {
    const std::string& name = call.kids[0]->text;
    m_out.calls.push_back({name, call.pos, false, false, in_function, {}});
    if (name == "eval") {
        m_out.makes_unknown_names = true;
    } else if (IsLoader(name)) {
        const std::string* file = call.kids.size() == 2 ? LiteralText(call.kids[1]) : nullptr;
        if (file != nullptr)
            m_out.loaded.push_back(*file);
        else
            m_out.makes_unknown_names = true;
    }
}

void Reader::make(const std::string& name, bool origin_unknown) {
    if (name.empty())
        return;
    m_out.made.insert(name);
    m_made_otherwise.insert(name);
    if (origin_unknown)
        m_out.assigned[name].push_back({});
}

ValueOrigin Reader::origin_of(const NodePtr& value) {
    using Kind = ValueOrigin::Kind;
    if (!value)
        return {};
    switch (value->kind) {
    case NodeKind::Literal:
    case NodeKind::InterpString:
    case NodeKind::Array:
    case NodeKind::MapLit:
    case NodeKind::Range:
        return {Kind::Literal, {}, 0};
    case NodeKind::Id:
        return {Kind::Name, value->text, 0};
    case NodeKind::Call:
        if (CallsAName(*value))
            return {Kind::Call, value->kids[0]->text, 0};
        return {};
    case NodeKind::MethodCall:
        return {Kind::Method, value->text, 0};
    default:
        return {};
    }
}

void Reader::assign(const std::string& name, const NodePtr& value) {
    std::vector<ValueOrigin>& origins = m_out.assigned[name];
    origins.push_back(origin_of(value));
    if (origins.back().kind == ValueOrigin::Kind::Method)
        m_pending.push_back({value.get(), name, origins.size() - 1});
}

void Reader::read(const Node& n, bool in_function) {
    switch (n.kind) {
    case NodeKind::Id:
        if (n.text != "this")
            m_out.calls.push_back({n.text, n.pos, false, true, in_function, {}});
        return;
    case NodeKind::Call:
        if (CallsAName(n))
            read_call(n, in_function);
        return;
    case NodeKind::MethodCall: {
        m_index[&n] = m_out.calls.size();
        const NodePtr object = n.kids.empty() ? nullptr : n.kids[0];
        m_out.calls.push_back({n.text, n.pos, true, false, in_function, origin_of(object)});
        if (m_out.calls.back().object.kind == ValueOrigin::Kind::Method)
            m_pending.push_back({object.get(), {}, m_out.calls.size() - 1});
        return;
    }
    case NodeKind::Assign:
        if (n.kids.size() != 2 || !n.kids[0])
            return;
        // o.f = ...: an attribute of an object, or a name of a namespace.
        if (n.kids[0]->kind == NodeKind::Dot)
            make(n.kids[0]->text, false);
        else if (n.kids[0]->kind == NodeKind::Id)
            n.text == "=" || n.text == ":=" ? assign(n.kids[0]->text, n.kids[1])
                                            : m_out.assigned[n.kids[0]->text].push_back({});
        return;
    case NodeKind::VarDecl:
        make(n.text, false);
        if (!n.kids.empty())
            assign(n.text, n.kids[0]);
        return;
    case NodeKind::Def:
        if (n.text == "method_missing")
            m_out.method_missing_for.insert(!n.text2().empty()   ? n.text2()
                                            : n.params().empty() ? std::string()
                                                                 : n.params()[0].type);
        if (!in_function && n.text2().empty()) {
            m_out.made.insert(n.text);
            m_out.defined_at.emplace(n.text, n.pos);
        } else {
            make(n.text, false);
        }
        break;
    case NodeKind::Class:
        m_out.classes.insert(n.text);
        make(n.text, false);
        break;
    case NodeKind::Attr:
        make(n.text, false);
        break;
    case NodeKind::RangedFor:
    case NodeKind::Catch:
        make(n.text, true);
        break;
    case NodeKind::Lambda:
        break;
    default:
        return;
    }
    for (const Param& p : n.params())
        make(p.name, true);
    for (const std::string& c : n.captures())
        make(c, true);
}

} // namespace

ScriptNames script_names(std::string_view text, const std::string& file) {
    const NodePtr root = parse(text, file);
    Reader reader;
    reader.walk(*root);
    return std::move(reader).result();
}

ScriptNames script_file_names(const std::string& path) {
    // Refused unread past the engine's bound, as the engine refuses it.
    ScriptFile file = ScriptFile::open(path);
    FileStamp stamp;
    if (!file.is_open() || !file.stamp(stamp))
        throw exception::file_not_found_error(path);
    if (stamp.size > kMaxScriptFileBytes)
        throw file_too_large(path, stamp.size);
    return script_names(file.read(path, kMaxScriptFileBytes), path);
}

} // namespace chai
