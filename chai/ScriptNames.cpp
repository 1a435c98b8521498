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

// The file an eval's text is parsed as, as the engine names it.
const std::string kEvalText = "__EVAL__";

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
// has listed it): in `calls[at].object`, `reads[at].object`, or
// `assigned[variable][at]`.
struct PendingOrigin {
    enum class In { Call, Read, Variable };
    const Node* call;
    In in;
    std::string variable;
    std::size_t at;
};

// The parameters of a def as written.
std::vector<std::string> ParamsWritten(const Node& def) {
    std::vector<std::string> out;
    for (const Param& p : def.params())
        out.push_back(p.type.empty() ? p.name : p.type + " " + p.name);
    return out;
}

// Where a node stands: inside a function, a lambda or a class, and inside
// a method of which class (`this` there), not in a lambda in it.
struct Within {
    bool function = false;
    const std::string* method_of = nullptr;

    NameCall call(const std::string& name, const Node& n, bool method, bool value,
                  int arguments = -1) const {
        return {.name = name,
                .where = n.name_place(),
                .method = method,
                .value = value,
                .in_function = function,
                .in_class = method_of ? *method_of : std::string(),
                .object = {},
                .arguments = arguments};
    }
};

// The names of one tree, read node by node.
class Reader {
public:
    void walk(const Node& root);
    ScriptNames result() && { return std::move(m_out); }

private:
    // What one node calls or makes (its kids are read on their own).
    void read(const Node& n, const Within& within);
    void read_call(const Node& call, const Within& within);
    // The names an eval of a string written out makes, as made by the
    // call; its calls not among the script's.
    void read_eval(const Node& call, const std::string& text);
    // A name made; a parameter's, a capture's, a loop or catch variable's
    // value comes from where the text does not tell.
    void make(const std::string& name, bool origin_unknown);
    // A name made as a value: a variable, parameter, capture, loop or
    // catch variable.
    void make_value(const std::string& name, bool origin_unknown);
    void make_attribute(const std::string& name);
    void read_namespace(const Node& call);
    ValueOrigin origin_of(const NodePtr& value);
    // The origin of `object`, kept in `origin`; a method call's index is
    // filled in once the walk has listed it.
    void note_origin(const NodePtr& object, ValueOrigin& origin, PendingOrigin::In in,
                     std::size_t at, const std::string& variable = {});
    void assign(const std::string& name, const NodePtr& value);

    ScriptNames m_out;
    // Where each method call stands in m_out.calls.
    std::unordered_map<const Node*, std::size_t> m_index;
    std::vector<PendingOrigin> m_pending;
    std::set<std::string> m_made_otherwise;
    // Attributes being assigned (`o.name = ...`): no read of them.
    std::set<const Node*> m_targets;
    // The members written in a class's body.
    std::set<const Node*> m_in_class;
    bool in_class(const Node& def) const { return m_in_class.count(&def) != 0; }
};

void Reader::walk(const Node& root) {
    // Depth first, in the order the nodes stand, without recursion.
    std::vector<std::pair<const Node*, Within>> todo{{&root, Within{}}};
    while (!todo.empty()) {
        const auto [n, within] = todo.back();
        todo.pop_back();
        read(*n, within);
        Within inner = within;
        inner.function = within.function || n->kind == NodeKind::Def ||
                         n->kind == NodeKind::Lambda || n->kind == NodeKind::Class;
        if (n->kind == NodeKind::Def)
            inner.method_of = n->text2().empty() ? nullptr : &n->text2();
        else if (n->kind == NodeKind::Lambda)
            inner.method_of = nullptr;
        // A called name was read with its call.
        const std::size_t first = CallsAName(*n) ? 1 : 0;
        for (std::size_t k = n->kids.size(); k > first; --k)
            if (const NodePtr& kid = n->kids[k - 1])
                todo.emplace_back(kid.get(), inner);
    }
    for (const PendingOrigin& p : m_pending) {
        const auto found = m_index.find(p.call);
        ValueOrigin& origin = p.in == PendingOrigin::In::Call   ? m_out.calls[p.at].object
                              : p.in == PendingOrigin::In::Read ? m_out.reads[p.at].object
                                                                : m_out.assigned[p.variable][p.at];
        if (found == m_index.end())
            origin = {};
        else
            origin.call = found->second;
    }
    for (const std::string& name : m_made_otherwise)
        m_out.defined_at.erase(name);
}

void Reader::read_call(const Node& call, const Within& within) {
    const std::string& name = call.kids[0]->text;
    m_out.calls.push_back(
        within.call(name, call, false, false, static_cast<int>(call.kids.size()) - 1));
    if (name == "namespace") {
        read_namespace(call);
    } else if (name == "eval") {
        const std::string* text = call.kids.size() == 2 ? LiteralText(call.kids[1]) : nullptr;
        if (text != nullptr)
            read_eval(call, *text);
        else
            m_out.makes_unknown_names = true;
    } else if (IsLoader(name)) {
        const std::string* file = call.kids.size() == 2 ? LiteralText(call.kids[1]) : nullptr;
        if (file != nullptr)
            m_out.loaded.push_back(*file);
        else
            m_out.makes_unknown_names = true;
    }
}

void Reader::read_eval(const Node& call, const std::string& text) {
    ScriptNames made;
    try {
        made = script_names(text, kEvalText);
    } catch (const exception::eval_error&) {
        return; // refused before it runs: it makes nothing
    }
    for (const std::string& name : made.made)
        make(name, false);
    m_out.values.insert(made.values.begin(), made.values.end());
    m_out.attributes.insert(made.attributes.begin(), made.attributes.end());
    m_out.classes.insert(made.classes.begin(), made.classes.end());
    for (auto& [name, attributes] : made.class_attributes)
        m_out.class_attributes[name].insert(attributes.begin(), attributes.end());
    // What its variables are set to is no text of the script's.
    for (const auto& [name, origins] : made.assigned)
        m_out.assigned[name].emplace_back();
    for (DefinedFunction& def : made.defs) {
        def.where = call.name_place();
        m_out.defs.push_back(std::move(def));
    }
    m_out.method_missing_for.insert(made.method_missing_for.begin(), made.method_missing_for.end());
    m_out.loaded.insert(m_out.loaded.end(), made.loaded.begin(), made.loaded.end());
    m_out.makes_unknown_names = m_out.makes_unknown_names || made.makes_unknown_names;
    m_out.makes_unknown_attributes =
        m_out.makes_unknown_attributes || made.makes_unknown_attributes;
    m_out.sets_computed_keys = m_out.sets_computed_keys || made.sets_computed_keys;
}

void Reader::make(const std::string& name, bool origin_unknown) {
    if (name.empty())
        return;
    m_out.made.insert(name);
    m_made_otherwise.insert(name);
    if (origin_unknown)
        m_out.assigned[name].push_back({});
}

void Reader::make_value(const std::string& name, bool origin_unknown) {
    make(name, origin_unknown);
    if (!name.empty())
        m_out.values.insert(name);
}

void Reader::make_attribute(const std::string& name) {
    make(name, false);
    if (!name.empty())
        m_out.attributes.insert(name);
}

// namespace("a.b.c") makes the global a, with b in it and c in b.
void Reader::read_namespace(const Node& call) {
    const std::string* path = call.kids.size() == 2 ? LiteralText(call.kids[1]) : nullptr;
    if (path == nullptr) {
        m_out.makes_unknown_attributes = true;
        return;
    }
    make_value(path->substr(0, path->find('.')), false);
    for (std::size_t dot = path->find('.'); dot != std::string::npos;) {
        const std::size_t next = path->find('.', dot + 1);
        make_attribute(path->substr(dot + 1, next == std::string::npos ? next : next - dot - 1));
        dot = next;
    }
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

void Reader::note_origin(const NodePtr& object, ValueOrigin& origin, PendingOrigin::In in,
                         std::size_t at, const std::string& variable) {
    origin = origin_of(object);
    if (origin.kind == ValueOrigin::Kind::Method)
        m_pending.push_back({object.get(), in, variable, at});
}

void Reader::assign(const std::string& name, const NodePtr& value) {
    std::vector<ValueOrigin>& origins = m_out.assigned[name];
    origins.emplace_back();
    note_origin(value, origins.back(), PendingOrigin::In::Variable, origins.size() - 1, name);
}

void Reader::read(const Node& n, const Within& within) {
    switch (n.kind) {
    case NodeKind::Id:
        if (n.text != "this")
            m_out.calls.push_back(within.call(n.text, n, false, true));
        return;
    case NodeKind::Call:
        if (CallsAName(n))
            read_call(n, within);
        return;
    case NodeKind::MethodCall: {
        m_index[&n] = m_out.calls.size();
        const NodePtr object = n.kids.empty() ? nullptr : n.kids[0];
        const int arguments = n.kids.empty() ? 0 : static_cast<int>(n.kids.size()) - 1;
        m_out.calls.push_back(within.call(n.text, n, true, false, arguments));
        note_origin(object, m_out.calls.back().object, PendingOrigin::In::Call,
                    m_out.calls.size() - 1);
        return;
    }
    case NodeKind::Dot:
        if (m_targets.count(&n) != 0 || n.kids.empty())
            return;
        m_out.reads.push_back(within.call(n.text, n, true, false));
        note_origin(n.kids[0], m_out.reads.back().object, PendingOrigin::In::Read,
                    m_out.reads.size() - 1);
        return;
    case NodeKind::Index:
        // A Dynamic_Object's attribute, reached as o.key too; no plain
        // function of the name.
        if (const std::string* key = n.kids.size() == 2 ? LiteralText(n.kids[1]) : nullptr) {
            m_out.made.insert(*key);
            m_out.attributes.insert(*key);
        }
        return;
    case NodeKind::Assign:
        if (n.kids.size() != 2 || !n.kids[0])
            return;
        // o.f = ...: an attribute of an object, or a name of a namespace.
        if (n.kids[0]->kind == NodeKind::Dot) {
            const Node& dot = *n.kids[0];
            make_attribute(dot.text);
            m_targets.insert(&dot);
            const bool of_this = !dot.kids.empty() && dot.kids[0] &&
                                 dot.kids[0]->kind == NodeKind::Id && dot.kids[0]->text == "this";
            if (of_this && within.method_of != nullptr)
                m_out.class_attributes[*within.method_of].insert(dot.text);
        } else if (n.kids[0]->kind == NodeKind::Index) {
            const Node& index = *n.kids[0];
            m_out.sets_computed_keys = m_out.sets_computed_keys || index.kids.size() != 2 ||
                                       LiteralText(index.kids[1]) == nullptr;
        } else if (n.kids[0]->kind == NodeKind::Id) {
            n.text == "=" || n.text == ":=" ? assign(n.kids[0]->text, n.kids[1])
                                            : m_out.assigned[n.kids[0]->text].push_back({});
        }
        return;
    case NodeKind::VarDecl:
        make_value(n.text, false);
        if (!n.kids.empty())
            assign(n.text, n.kids[0]);
        return;
    case NodeKind::Def:
        if (n.text == "method_missing")
            m_out.method_missing_for.insert(!n.text2().empty()   ? n.text2()
                                            : n.params().empty() ? std::string()
                                                                 : n.params()[0].type);
        m_out.defs.push_back({n.text, n.text2(), ParamsWritten(n), n.pos, in_class(n)});
        if (!within.function && n.text2().empty()) {
            m_out.made.insert(n.text);
            m_out.defined_at.emplace(n.text, n.pos);
        } else {
            make(n.text, false);
        }
        break;
    case NodeKind::Class:
        m_out.classes.insert(n.text);
        make(n.text, false);
        for (const NodePtr& member : n.kids)
            if (member)
                m_in_class.insert(member.get());
        break;
    case NodeKind::Attr:
        make_attribute(n.text);
        if (!n.text.empty())
            m_out.class_attributes[n.text2()].insert(n.text);
        break;
    case NodeKind::RangedFor:
    case NodeKind::Catch:
        make_value(n.text, true);
        break;
    case NodeKind::Lambda:
        break;
    default:
        return;
    }
    for (const Param& p : n.params())
        make_value(p.name, true);
    for (const std::string& c : n.captures())
        make_value(c, true);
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
