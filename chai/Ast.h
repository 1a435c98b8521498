// The engine's own: included only inside chai/ and by the engine's own checks.
// The syntax tree the parser builds and the interpreter walks.
#pragma once

#include "chai/Errors.h"
#include "chai/Number.h"
#include "chai/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace chai {

enum class NodeKind : std::uint8_t {
    // expressions
    Literal,
    Id,
    InterpString,
    Array,
    MapLit,
    Range,
    Call,
    MethodCall,
    Dot,
    Index,
    Unary,
    PreInc,
    PostInc,
    Binary,
    And,
    Or,
    Ternary,
    Assign,
    VarDecl,
    Lambda,
    // statements
    Block,
    If,
    While,
    For,
    RangedFor,
    Switch,
    Case,
    Default,
    Break,
    Continue,
    Return,
    Def,
    Class,
    Attr,
    Try,
    Catch,
    Noop
};

// What a statement or condition is, worked out once per parsed tree
// (chai/Shapes.h), so that the evaluator goes straight to the path for it.
// Each shape names leaves only: variables with places (chai/Slots.h) and
// int literals.
enum class Shape : std::uint8_t {
    General,     // anything else: the general evaluator
    IntCompare,  // a < b, a == b, ... of two leaves
    IntStep,     // ++x, --x, x++, x-- of a local variable
    IntCompound, // x op= a or x op= a op b, op one of + - * / %
};

class TreeAccount;

struct Param {
    std::string name;
    std::string type; // empty: any type
};

struct Node;
// A finished tree is immutable: one parse of a file is shared by every
// engine (and thread) that runs it.
using NodePtr = std::shared_ptr<const Node>;

// What only definitions (Def, Lambda, Attr, Catch) and the root Block hold,
// kept apart so that the many expression nodes do not carry it.
struct NodeExtra {
    std::string text2; // class of a method or attribute, type of a catch
    std::vector<Param> params;
    std::vector<std::string> captures;
    std::shared_ptr<const std::string> file; // on Def, Lambda and the root Block
    // With `file`, of a script file's tree: who counts it (KeptTrees.h),
    // owned with the file's name; null for other trees.
    TreeAccount* tree = nullptr;
    std::string annotation; // Def: the # lines written before it
    // MethodCall and Dot whose name does not stand right after its ".":
    // where the name stands.
    FilePosition name_pos;
};

struct Node : std::enable_shared_from_this<Node> {
    Node() = default;
    // Frees the subtree in a loop: long chains (1+1+...+1) would otherwise
    // recurse once per link.
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string text;     // name or operator
    size_t hash = 0;      // of text, for variable look-up
    Value value{nullptr}; // literal value (constant, never written once parsed)
    std::vector<NodePtr> kids;
    std::unique_ptr<NodeExtra> extra; // null: none of its fields set
    FilePosition pos;
    // Id in a function body: the variable's place above the body's first
    // variable, and how many variables the body has there (chai/Slots.h).
    // A statement of a shape other than General: the count its names were
    // placed with (all of them the same).
    int slot = -1;
    int slot_count = 0;
    int int_value = 0;        // Literal of an int: its value
    std::uint16_t height = 1; // levels of the subtree, this node included (kMaxTreeDepth)
    NodeKind kind = NodeKind::Noop;
    NumOp numop = NumOp::Add;
    Shape shape = Shape::General;
    std::int8_t step = 0;  // PreInc/PostInc: +1 or -1
    bool flag = false;     // VarDecl: global; Assign: reference; Def: has guard
    bool is_ref = false;   // VarDecl: declared with &
    bool own_scope = true; // Block: declares variables, so it opens a scope (ParserImpl.h)

    const std::string& text2() const { return extra ? extra->text2 : empty_text(); }
    const std::vector<Param>& params() const { return extra ? extra->params : no_params(); }
    const std::vector<std::string>& captures() const {
        return extra ? extra->captures : no_captures();
    }
    const std::shared_ptr<const std::string>& file() const {
        return extra ? extra->file : no_file();
    }
    TreeAccount* tree() const { return extra ? extra->tree : nullptr; }
    const std::string& annotation() const { return extra ? extra->annotation : empty_text(); }
    // Where a call's name stands, the place of a failed call's error: a
    // plain call's name, a method call's or an attribute's after its "."
    // (`pos` for other nodes).
    FilePosition name_place() const;
    // The extra fields, made when first written (while the tree is built).
    NodeExtra& more() {
        if (!extra)
            extra = std::make_unique<NodeExtra>();
        return *extra;
    }

private:
    static const std::string& empty_text();
    static const std::vector<Param>& no_params();
    static const std::vector<std::string>& no_captures();
    static const std::shared_ptr<const std::string>& no_file();
};

// The passes that finish a parse (slots, shapes) write into the tree while it
// is still private to that parse.
inline Node& unfinished(const NodePtr& p) {
    return const_cast<Node&>(*p);
}

// The name a method's object goes by inside it.
inline const std::string kThisName = "this";

} // namespace chai
