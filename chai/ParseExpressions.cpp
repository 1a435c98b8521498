// Parsing of expressions, by precedence.
#include "chai/Core.h"
#include "chai/ParserImpl.h"

#include <limits>
#include <unordered_map>

namespace chai::detail {

// Recursive descent turns the token stream into a tree of nodes, one method per precedence tier:
// assignment, ternary, ||, &&, the binary operator table, prefix operators, postfix forms and
// finally primary. Each tier first asks the tighter tier for its left operand, then looks at the
// current token to decide whether to wrap that operand in a new node. Brackets, call arguments and
// initializers climb back up to expression() or assignment(). The methods share the token cursor,
// so a token's text or position must be read before skip() moves on.
Build Parser::expression() {
    Depth d(*this, cur().pos);
    return assignment();
}

// The left side is parsed as a ternary and is not checked for assignability here. Recursing for
// the right side makes a += b = 3 into Assign(+=, a, Assign(=, b, 3)).
Build Parser::assignment() {
    auto lhs = ternary();
    static constexpr OpText ops[] = {
        "=", ":=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="};
    for (const OpText& o : ops) {
        if (continues(o)) {
            auto n = node(NodeKind::Assign, cur().pos);
            n->text = o.text;
            skip();
            add(n, lhs);
            // a = b = c ... nests to the right.
            Depth d(*this, n->pos);
            add(n, assignment());
            n->is_ref = n->text == ":=";
            // Relies on is_ref being set just above: ":=" is also two characters long, but has no
            // arithmetic operator to look up.
            n->flag = n->text.size() > 1 && !n->is_ref; // compound: a op= b
            if (n->flag)
                n->numop = compound_op(n->text);
            return n;
        }
    }
    return lhs;
}

// at() throws for an operator missing from the table, so "=" and ":=" must not get here, and a new
// compound operator in assignment() needs an entry here too.
NumOp Parser::compound_op(const std::string& o) {
    static const std::unordered_map<std::string, NumOp> m = {
        {"+=", NumOp::Add},  {"-=", NumOp::Sub},    {"*=", NumOp::Mul},   {"/=", NumOp::Div},
        {"%=", NumOp::Mod},  {"&=", NumOp::BitAnd}, {"|=", NumOp::BitOr}, {"^=", NumOp::BitXor},
        {"<<=", NumOp::Shl}, {">>=", NumOp::Shr}};
    return m.at(o);
}

// Both branches are parsed by assignment(), so a ? b : c ? d : e nests to the right, and a ? b : c
// = 1 assigns inside the else branch.
Build Parser::ternary() {
    auto c = logical_or();
    if (continues("?")) {
        auto n = node(NodeKind::Ternary, cur().pos);
        skip();
        add(n, c);
        Depth d(*this, n->pos);
        add(n, assignment());
        expect(":", "Incomplete ternary expression");
        add(n, assignment());
        return n;
    }
    return c;
}

// The loop folds to the left: after each round the finished node becomes the left operand of the
// next, so a || b || c is Or(Or(a, b), c).
Build Parser::logical_or() {
    auto l = logical_and();
    while (continues("||")) {
        auto n = node(NodeKind::Or, cur().pos);
        skip();
        add(n, l);
        add(n, logical_and());
        l = n;
    }
    return l;
}

// Operands begin at binary(0), the loosest row of the table, so a | b && c groups as (a | b) && c.
Build Parser::logical_and() {
    auto l = binary(0);
    while (continues("&&")) {
        auto n = node(NodeKind::And, cur().pos);
        skip();
        add(n, l);
        add(n, binary(0));
        l = n;
    }
    return l;
}

// The level is an index into the table, loosest row first; one past the last row hands over to
// unary(). Row order is therefore the precedence: & sits before ==, so a & b == c means a & (b ==
// c).
Build Parser::binary(size_t level) {
    static const std::vector<Level> levels = {
        {{{OpText("|"), NumOp::BitOr}}},
        {{{OpText("^"), NumOp::BitXor}}},
        {{{OpText("&"), NumOp::BitAnd}}},
        {{{OpText("=="), NumOp::Eq}, {OpText("!="), NumOp::Ne}}},
        {{{OpText("<"), NumOp::Lt},
          {OpText("<="), NumOp::Le},
          {OpText(">"), NumOp::Gt},
          {OpText(">="), NumOp::Ge}}},
        {{{OpText("<<"), NumOp::Shl}, {OpText(">>"), NumOp::Shr}}},
        {{{OpText("+"), NumOp::Add}, {OpText("-"), NumOp::Sub}}},
        {{{OpText("*"), NumOp::Mul}, {OpText("/"), NumOp::Div}, {OpText("%"), NumOp::Mod}}},
    };
    if (level == levels.size())
        return unary();
    auto l = binary(level + 1);
    for (;;) {
        bool matched = false;
        for (auto& [o, op] : levels[level].ops) {
            if (continues(o)) {
                auto n = node(NodeKind::Binary, cur().pos);
                n->text = o.text;
                n->numop = op;
                skip();
                add(n, l);
                // The right operand starts one level tighter, leaving a further operator of the
                // same level to the loop: 1 - 2 - 3 becomes (1 - 2) - 3, while in 1 + 2 * 3 the
                // right operand takes in 2 * 3.
                add(n, binary(level + 1));
                l = n;
                matched = true;
                break;
            }
        }
        if (!matched)
            return l;
    }
}

// Prefix operators recurse into themselves, so !!a nests. Postfix forms are consumed further down
// and bind tighter: -x.f() negates the result of the call.
Build Parser::unary() {
    Depth d(*this, cur().pos);
    FilePosition p = cur().pos;
    if (is_op("++") || is_op("--")) {
        auto n = node(NodeKind::PreInc, p);
        n->step = is_op("++") ? 1 : -1;
        n->text = cur().text;
        skip();
        add(n, unary());
        return n;
    }
    if (is_op("-") || is_op("+") || is_op("!") || is_op("~")) {
        auto n = node(NodeKind::Unary, p);
        n->text = cur().text;
        skip();
        auto operand = unary();
        // A minus before a numeric literal is folded into that literal, so -5 yields one Literal
        // node and no Unary. Other operands, such as a name or a string, keep the Unary node.
        if (n->text == "-" && operand->kind == NodeKind::Literal && operand->value.is_number()) {
            operand->value = num_negate(operand->value.box());
            // The assignment replaced the value that literal() had flagged, so both flags have to
            // be set again.
            operand->value.box().temp = false;
            // A negative literal is as constant as a positive one.
            operand->value.box().is_const = true;
            return operand;
        }
        add(n, operand);
        return n;
    }
    return postfix(primary());
}

// Expects the cursor on "(" and leaves it after ")". A comma must be followed by another
// expression, so f(a,) fails in primary() on the ")".
std::vector<Build> Parser::call_args() {
    LineEnds spanning(*this, false);
    std::vector<Build> args;
    expect("(", "Incomplete function call");
    if (accept(")"))
        return args;
    do {
        args.push_back(expression());
    } while (accept(","));
    expect(")", "Incomplete function call");
    return args;
}

// Each round wraps what has been built so far, so a.b(1)[2] becomes Index(MethodCall(a, 1), 2).
// The callee or receiver is the first child, with the arguments after it.
Build Parser::postfix(Build e) {
    for (;;) {
        FilePosition p = cur().pos;
        if (continues("(")) {
            auto n = node(NodeKind::Call, p);
            add(n, e);
            for (auto& a : call_args())
                add(n, a);
            e = n;
        } else if (continues("[")) {
            // Declared inside the branch so that it covers only the brackets and has ended when
            // the loop looks for the next postfix form.
            LineEnds spanning(*this, false);
            skip();
            auto n = node(NodeKind::Index, p);
            add(n, e);
            add(n, expression());
            expect("]", "Incomplete array access");
            e = n;
        } else if (is_op(".")) {
            skip();
            // Taken before ident() consumes the name.
            const FilePosition at = cur().pos;
            std::string name = ident("Incomplete dot access");
            // Kept only where the name does not follow the "." (Node::name_place).
            const bool apart = at.line != p.line || at.column != p.column + 1;
            if (continues("(")) {
                auto n = node(NodeKind::MethodCall, p);
                // With the dot at column 5 and the name at column 6 nothing is stored; a name at
                // column 7 or on another line gets its own position.
                if (apart)
                    n->more().name_pos = at;
                n->text = name;
                n->hash = name_hash(n->text);
                add(n, e);
                for (auto& a : call_args())
                    add(n, a);
                e = n;
            } else {
                auto n = node(NodeKind::Dot, p);
                if (apart)
                    n->more().name_pos = at;
                n->text = name;
                n->hash = name_hash(n->text);
                add(n, e);
                e = n;
            }
        } else if (continues("++") || continues("--")) {
            auto n = node(NodeKind::PostInc, p);
            n->step = is_op("++") ? 1 : -1;
            n->text = cur().text;
            skip();
            add(n, e);
            e = n;
        } else {
            return e;
        }
    }
}

// The flags are set before the lookup, so a value stored for sharing already carries them.
Build Parser::literal(Value v, FilePosition p) {
    auto n = node(NodeKind::Literal, p);
    v.box().temp = false;
    v.box().is_const = true;
    // Equal small-footprint ints share one Value: a second 7 takes the one stored by the first.
    // Once kSharedInts entries exist, further new ints are kept only in their own node. Since
    // several nodes may hold the same Value, it must stay constant.
    if (v.box().kind == NumKind::Int && v.box().ptr == &v.box().num) {
        const int i = v.box().num.i;
        auto& shared = m_count.ints;
        auto same =
            std::find_if(shared.begin(), shared.end(), [i](const auto& e) { return e.first == i; });
        if (same != shared.end())
            v = same->second;
        else if (shared.size() < ParseCount::kSharedInts)
            shared.emplace_back(i, v);
    }
    n->value = std::move(v);
    return n;
}

// A string with a single text part becomes a plain Literal. Otherwise "a${b}c" gives InterpString
// with three children: the literal a, the tree for b and the literal c. Empty text parts add no
// child.
Build Parser::string_node(const Token& t) {
    if (t.parts.size() == 1 && !t.parts[0].is_expr)
        return literal(Value::make(t.parts[0].text), t.pos);
    auto n = node(NodeKind::InterpString, t.pos);
    for (auto& part : t.parts) {
        if (!part.is_expr) {
            if (!part.text.empty())
                add(n, literal(Value::make(part.text), t.pos));
            continue;
        }
        // The embedded source gets its own parser, started at the part's position.
        Parser sub(TokenStream(part.text, *m_file, part.pos), m_file, m_count);
        // Nesting inside the string continues from the current depth instead of starting again.
        sub.m_depth = m_depth;
        sub.m_lines_end = false; // inside ${ }, as inside parentheses
        add(n, sub.single_expression());
        // Variables declared inside the interpolation count towards the enclosing parser's total.
        m_block_vars += sub.m_block_vars;
    }
    return n;
}

// Several branches still read t after skip(), so advancing the cursor must leave the token's
// storage intact.
Build Parser::primary() {
    const Token& t = cur();
    FilePosition p = t.pos;
    switch (t.kind) {
    case Tok::Number:
        skip();
        return literal(t.number, p);
    case Tok::String:
        skip();
        return string_node(t);
    case Tok::Char:
        skip();
        return literal(Value::make(t.text[0]), p);
    case Tok::Ident:
        break;
    case Tok::Op:
        if (t.text == "(") {
            // Parentheses leave no node behind; grouping shows only in the shape of the tree. As a
            // result -(5) is folded by unary() just like -5.
            LineEnds spanning(*this, false);
            skip();
            auto e = expression();
            expect(")", "Incomplete expression");
            return e;
        }
        if (t.text == "[")
            return container();
        fail("Unexpected '" + t.text + "'", p);
    case Tok::End:
        fail("Incomplete expression", p);
    }
    // A quoted identifier bypasses all the word checks below and becomes an Id even when spelled
    // like a keyword.
    if (!t.quoted_ident) {
        if (t.text == "true" || t.text == "false") {
            skip();
            return literal(Value::make(t.text == "true"), p);
        }
        if (t.text == "Infinity" || t.text == "NaN") {
            skip();
            return literal(Value::make(t.text == "NaN" ? std::numeric_limits<double>::quiet_NaN()
                                                       : std::numeric_limits<double>::infinity()),
                           p);
        }
        if (t.text == "fun")
            return lambda();
        if (t.text == "__LINE__") {
            skip();
            return literal(Value::make(p.line), p);
        }
        if (t.text == "__FILE__" || t.text == "__FUNC__" || t.text == "__CLASS__") {
            skip();
            // Resolved while parsing: the node holds the name as an ordinary string literal.
            const std::string& s = t.text == "__FILE__"   ? *m_file
                                   : t.text == "__FUNC__" ? m_func
                                                          : m_class;
            return literal(Value::make(s), p);
        }
        if (is_word("var") || is_word("auto") || is_word("global") || is_word("GLOBAL"))
            return var_decl();
        if (t.code != 0) // the other keywords: def, class, if, ...
            fail("Unexpected keyword '" + t.text + "'", p);
    }
    auto n = node(NodeKind::Id, p);
    n->text = t.text;
    n->hash = name_hash(n->text);
    skip();
    return n;
}

// A declaration is an expression yielding a VarDecl, with one child if there is an initializer and
// none otherwise. Globals are left out of m_block_vars. Either "&" before the name or ":=" after
// it marks a reference.
Build Parser::var_decl() {
    auto n = node(NodeKind::VarDecl, cur().pos);
    n->flag = is_word("global") || is_word("GLOBAL");
    if (!n->flag)
        ++m_block_vars;
    skip();
    if (accept("&"))
        n->is_ref = true;
    n->text = ident("Incomplete variable declaration");
    n->hash = name_hash(n->text);
    if (continues("=") || continues(":=")) {
        if (is_op(":="))
            n->is_ref = true;
        skip();
        // Parsing at assignment level lets var a = b = 2 take the whole of b = 2 as its
        // initializer.
        add(n, assignment());
    }
    return n;
}

Build Parser::lambda() {
    InnerScope scope(*this);
    auto n = node(NodeKind::Lambda, cur().pos);
    n->more().file = m_file;
    n->more().tree = m_count.tree;
    skip();
    // The capture list is optional; leaving it out and writing [] both give no captures.
    if (accept("[")) {
        if (!accept("]")) {
            do {
                n->more().captures.push_back(ident("Incomplete lambda capture"));
            } while (accept(","));
            expect("]", "Incomplete lambda capture");
        }
    }
    n->more().params = params();
    add(n, block());
    return n;
}

// What follows the first expression picks the node: ".." a Range, ":" a MapLit, anything else an
// Array. An empty [] is an Array without children.
Build Parser::container() {
    LineEnds spanning(*this, false);
    FilePosition p = cur().pos;
    skip();
    if (accept("]"))
        return node(NodeKind::Array, p);
    auto first = expression();
    if (accept("..")) {
        auto n = node(NodeKind::Range, p);
        add(n, first);
        add(n, expression());
        expect("]", "Incomplete range");
        return n;
    }
    if (accept(":")) {
        auto n = node(NodeKind::MapLit, p);
        add(n, first);
        add(n, expression());
        // Keys and values are stored flat and alternating: [a: 1, b: 2] has the children a, 1, b,
        // 2, so the child count is even.
        while (accept(",")) {
            add(n, expression());
            expect(":", "Incomplete map pair");
            add(n, expression());
        }
        expect("]", "Incomplete map");
        return n;
    }
    auto n = node(NodeKind::Array, p);
    add(n, first);
    while (accept(","))
        add(n, expression());
    expect("]", "Incomplete array");
    return n;
}

} // namespace chai::detail
