// Parsing of expressions, by precedence.
#include "chai/ParserImpl.h"

#include <unordered_map>

namespace chai::detail {

NodePtr Parser::expression() {
    Depth d(*this, cur().pos);
    return assignment();
}

NodePtr Parser::assignment() {
    auto lhs = ternary();
    static const char* ops[] = {
        "=", ":=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="};
    for (const char* o : ops) {
        if (is_op(o)) {
            auto n = node(NodeKind::Assign, cur().pos);
            n->text = o;
            ++m_i;
            n->kids.push_back(lhs);
            // a = b = c ... nests to the right.
            Depth d(*this, n->pos);
            n->kids.push_back(assignment());
            n->is_ref = n->text == ":=";
            n->flag = n->text.size() > 1 && !n->is_ref; // compound: a op= b
            if (n->flag)
                n->numop = compound_op(n->text);
            return n;
        }
    }
    return lhs;
}

NumOp Parser::compound_op(const std::string& o) {
    static const std::unordered_map<std::string, NumOp> m = {
        {"+=", NumOp::Add},  {"-=", NumOp::Sub},    {"*=", NumOp::Mul},   {"/=", NumOp::Div},
        {"%=", NumOp::Mod},  {"&=", NumOp::BitAnd}, {"|=", NumOp::BitOr}, {"^=", NumOp::BitXor},
        {"<<=", NumOp::Shl}, {">>=", NumOp::Shr}};
    return m.at(o);
}

NodePtr Parser::ternary() {
    auto c = logical_or();
    if (is_op("?")) {
        auto n = node(NodeKind::Ternary, cur().pos);
        ++m_i;
        n->kids.push_back(c);
        Depth d(*this, n->pos);
        n->kids.push_back(assignment());
        expect(":", "Incomplete ternary expression");
        n->kids.push_back(assignment());
        return n;
    }
    return c;
}

NodePtr Parser::logical_or() {
    auto l = logical_and();
    while (is_op("||")) {
        auto n = node(NodeKind::Or, cur().pos);
        ++m_i;
        n->kids = {l, logical_and()};
        l = n;
    }
    return l;
}

NodePtr Parser::logical_and() {
    auto l = binary(0);
    while (is_op("&&")) {
        auto n = node(NodeKind::And, cur().pos);
        ++m_i;
        n->kids = {l, binary(0)};
        l = n;
    }
    return l;
}

NodePtr Parser::binary(size_t level) {
    static const std::vector<Level> levels = {
        {{{"|", NumOp::BitOr}}},
        {{{"^", NumOp::BitXor}}},
        {{{"&", NumOp::BitAnd}}},
        {{{"==", NumOp::Eq}, {"!=", NumOp::Ne}}},
        {{{"<", NumOp::Lt}, {"<=", NumOp::Le}, {">", NumOp::Gt}, {">=", NumOp::Ge}}},
        {{{"<<", NumOp::Shl}, {">>", NumOp::Shr}}},
        {{{"+", NumOp::Add}, {"-", NumOp::Sub}}},
        {{{"*", NumOp::Mul}, {"/", NumOp::Div}, {"%", NumOp::Mod}}},
    };
    if (level == levels.size())
        return unary();
    auto l = binary(level + 1);
    for (;;) {
        bool matched = false;
        for (auto& [o, op] : levels[level].ops) {
            if (is_op(o)) {
                auto n = node(NodeKind::Binary, cur().pos);
                n->text = o;
                n->numop = op;
                ++m_i;
                n->kids = {l, binary(level + 1)};
                l = n;
                matched = true;
                break;
            }
        }
        if (!matched)
            return l;
    }
}

NodePtr Parser::unary() {
    Depth d(*this, cur().pos);
    FilePosition p = cur().pos;
    if (is_op("++") || is_op("--")) {
        auto n = node(NodeKind::PreInc, p);
        n->step = is_op("++") ? 1 : -1;
        n->text = cur().text;
        ++m_i;
        n->kids.push_back(unary());
        return n;
    }
    if (is_op("-") || is_op("+") || is_op("!") || is_op("~")) {
        auto n = node(NodeKind::Unary, p);
        n->text = cur().text;
        ++m_i;
        auto operand = unary();
        if (n->text == "-" && operand->kind == NodeKind::Literal && operand->value.is_number()) {
            operand->value = num_negate(operand->value.box());
            operand->value.box().temp = false;
            // A negative literal is as constant as a positive one.
            operand->value.box().is_const = true;
            return operand;
        }
        n->kids.push_back(operand);
        return n;
    }
    return postfix(primary());
}

std::vector<NodePtr> Parser::call_args() {
    std::vector<NodePtr> args;
    expect("(", "Incomplete function call");
    if (accept(")"))
        return args;
    do {
        args.push_back(expression());
    } while (accept(","));
    expect(")", "Incomplete function call");
    return args;
}

NodePtr Parser::postfix(NodePtr e) {
    for (;;) {
        FilePosition p = cur().pos;
        if (is_op("(")) {
            auto n = node(NodeKind::Call, p);
            n->kids.push_back(e);
            for (auto& a : call_args())
                n->kids.push_back(a);
            e = n;
        } else if (is_op("[")) {
            ++m_i;
            auto n = node(NodeKind::Index, p);
            n->kids = {e, expression()};
            expect("]", "Incomplete array access");
            e = n;
        } else if (is_op(".")) {
            ++m_i;
            std::string name = ident("Incomplete dot access");
            if (is_op("(")) {
                auto n = node(NodeKind::MethodCall, p);
                n->text = name;
                n->kids.push_back(e);
                for (auto& a : call_args())
                    n->kids.push_back(a);
                e = n;
            } else {
                auto n = node(NodeKind::Dot, p);
                n->text = name;
                n->kids.push_back(e);
                e = n;
            }
        } else if (is_op("++") || is_op("--")) {
            auto n = node(NodeKind::PostInc, p);
            n->step = is_op("++") ? 1 : -1;
            n->text = cur().text;
            ++m_i;
            n->kids.push_back(e);
            e = n;
        } else {
            return e;
        }
    }
}

NodePtr Parser::literal(Value v, FilePosition p) {
    auto n = node(NodeKind::Literal, p);
    v.box().temp = false;
    v.box().is_const = true;
    n->value = std::move(v);
    return n;
}

NodePtr Parser::string_node(const Token& t) {
    if (t.parts.size() == 1 && !t.parts[0].is_expr)
        return literal(Value::make(t.parts[0].text), t.pos);
    auto n = node(NodeKind::InterpString, t.pos);
    for (auto& part : t.parts) {
        if (!part.is_expr) {
            if (!part.text.empty())
                n->kids.push_back(literal(Value::make(part.text), t.pos));
            continue;
        }
        Parser sub(lex(part.text, *m_file, part.pos), m_file);
        sub.m_depth = m_depth;
        n->kids.push_back(sub.single_expression());
    }
    return n;
}

NodePtr Parser::primary() {
    const Token& t = cur();
    FilePosition p = t.pos;
    switch (t.kind) {
    case Tok::Number:
        ++m_i;
        return literal(t.number, p);
    case Tok::String:
        ++m_i;
        return string_node(t);
    case Tok::Char:
        ++m_i;
        return literal(Value::make(t.text[0]), p);
    case Tok::Ident:
        break;
    case Tok::Op:
        if (t.text == "(") {
            ++m_i;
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
    if (!t.quoted_ident) {
        if (t.text == "true" || t.text == "false") {
            ++m_i;
            return literal(Value::make(t.text == "true"), p);
        }
        if (t.text == "fun")
            return lambda();
        if (t.text == "__LINE__") {
            ++m_i;
            return literal(Value::make(p.line), p);
        }
        if (t.text == "__FILE__" || t.text == "__FUNC__" || t.text == "__CLASS__") {
            ++m_i;
            const std::string& s = t.text == "__FILE__"   ? *m_file
                                   : t.text == "__FUNC__" ? m_func
                                                          : m_class;
            return literal(Value::make(s), p);
        }
        if (t.text == "var" || t.text == "auto" || t.text == "global" || t.text == "GLOBAL")
            return var_decl();
        static const char* reserved[] = {"def",     "class",  "attr",  "if",      "else", "while",
                                         "for",     "switch", "case",  "default", "try",  "catch",
                                         "finally", "return", "break", "continue"};
        for (const char* r : reserved)
            if (t.text == r)
                fail("Unexpected keyword '" + t.text + "'", p);
    }
    auto n = node(NodeKind::Id, p);
    n->text = t.text;
    ++m_i;
    return n;
}

NodePtr Parser::var_decl() {
    auto n = node(NodeKind::VarDecl, cur().pos);
    n->flag = is_word("global") || is_word("GLOBAL");
    ++m_i;
    if (accept("&"))
        n->is_ref = true;
    n->text = ident("Incomplete variable declaration");
    if (is_op("=") || is_op(":=")) {
        if (is_op(":="))
            n->is_ref = true;
        ++m_i;
        n->kids.push_back(assignment());
    }
    return n;
}

NodePtr Parser::lambda() {
    auto n = node(NodeKind::Lambda, cur().pos);
    n->file = m_file;
    ++m_i;
    if (accept("[")) {
        if (!accept("]")) {
            do {
                n->captures.push_back(ident("Incomplete lambda capture"));
            } while (accept(","));
            expect("]", "Incomplete lambda capture");
        }
    }
    n->params = params();
    n->kids.push_back(block());
    return n;
}

NodePtr Parser::container() {
    FilePosition p = cur().pos;
    ++m_i;
    if (accept("]"))
        return node(NodeKind::Array, p);
    auto first = expression();
    if (accept("..")) {
        auto n = node(NodeKind::Range, p);
        n->kids = {first, expression()};
        expect("]", "Incomplete range");
        return n;
    }
    if (accept(":")) {
        auto n = node(NodeKind::MapLit, p);
        n->kids = {first, expression()};
        while (accept(",")) {
            n->kids.push_back(expression());
            expect(":", "Incomplete map pair");
            n->kids.push_back(expression());
        }
        expect("]", "Incomplete map");
        return n;
    }
    auto n = node(NodeKind::Array, p);
    n->kids.push_back(first);
    while (accept(","))
        n->kids.push_back(expression());
    expect("]", "Incomplete array");
    return n;
}

} // namespace chai::detail
