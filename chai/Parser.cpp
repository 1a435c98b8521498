#include "chai/Parser.h"

#include "chai/Core.h"
#include "chai/Lexer.h"

#include <unordered_map>

namespace chai {

namespace {

// Nesting deeper than this is refused rather than risking the native stack.
constexpr int kMaxNesting = 200;

class Parser {
public:
    Parser(std::vector<Token> toks, std::shared_ptr<const std::string> file)
        : m_toks(std::move(toks)), m_file(std::move(file)) {}

    NodePtr file_body() {
        auto root = node(NodeKind::Block, m_toks[0].pos);
        root->file = m_file;
        while (!at_end()) {
            root->kids.push_back(statement());
        }
        return root;
    }

    NodePtr single_expression() {
        auto e = expression();
        if (!at_end())
            fail("Unparsed input in in-string eval", cur().pos);
        return e;
    }

private:
    struct Depth {
        Parser& p;
        explicit Depth(Parser& pp, FilePosition pos) : p(pp) {
            if (++p.m_depth > kMaxNesting)
                p.fail("Script nested too deeply", pos);
        }
        ~Depth() { --p.m_depth; }
    };

    const Token& cur() const { return m_toks[m_i]; }
    const Token& ahead(size_t n) const { return m_toks[std::min(m_i + n, m_toks.size() - 1)]; }
    bool at_end() const { return cur().kind == Tok::End; }
    bool is_op(std::string_view o, size_t n = 0) const {
        const Token& t = ahead(n);
        return t.kind == Tok::Op && t.text == o;
    }
    bool is_word(std::string_view w, size_t n = 0) const {
        const Token& t = ahead(n);
        return t.kind == Tok::Ident && !t.quoted_ident && t.text == w;
    }
    bool accept(std::string_view o) {
        if (is_op(o)) {
            ++m_i;
            return true;
        }
        return false;
    }
    [[noreturn]] void fail(const std::string& why, FilePosition p) const {
        throw exception::eval_error(why, *m_file, p);
    }
    void expect(std::string_view o, const char* why) {
        if (!accept(o))
            fail(why, cur().pos);
    }
    std::string ident(const char* why) {
        if (cur().kind != Tok::Ident)
            fail(why, cur().pos);
        return m_toks[m_i++].text;
    }
    NodePtr node(NodeKind k, FilePosition p) {
        auto n = std::make_shared<Node>();
        n->kind = k;
        n->pos = p;
        return n;
    }

    void skip_semis() {
        while (accept(";")) {
        }
    }

    NodePtr block() {
        Depth d(*this, cur().pos);
        auto b = node(NodeKind::Block, cur().pos);
        expect("{", "Incomplete block");
        while (!is_op("}")) {
            if (at_end())
                fail("Incomplete block", b->pos);
            b->kids.push_back(statement());
        }
        ++m_i;
        return b;
    }

    NodePtr statement() {
        Depth d(*this, cur().pos);
        NodePtr s;
        FilePosition p = cur().pos;
        if (is_op(";")) {
            ++m_i;
            return node(NodeKind::Noop, p);
        }
        if (is_op("{"))
            s = block();
        else if (is_word("def"))
            s = def(std::string());
        else if (is_word("class"))
            s = class_def();
        else if (is_word("attr"))
            s = attr();
        else if (is_word("if"))
            s = if_stmt();
        else if (is_word("while"))
            s = while_stmt();
        else if (is_word("for"))
            s = for_stmt();
        else if (is_word("switch"))
            s = switch_stmt();
        else if (is_word("try"))
            s = try_stmt();
        else if (is_word("break")) {
            ++m_i;
            s = node(NodeKind::Break, p);
        } else if (is_word("continue")) {
            ++m_i;
            s = node(NodeKind::Continue, p);
        } else if (is_word("return")) {
            ++m_i;
            s = node(NodeKind::Return, p);
            if (!is_op(";") && !is_op("}") && !at_end())
                s->kids.push_back(expression());
        } else {
            s = expression();
        }
        skip_semis();
        return s;
    }

    std::vector<Param> params() {
        std::vector<Param> out;
        expect("(", "Incomplete function definition");
        if (accept(")"))
            return out;
        do {
            Param prm;
            std::string first = ident("Incomplete parameter list");
            if (cur().kind == Tok::Ident) {
                prm.type = first;
                prm.name = m_toks[m_i++].text;
            } else {
                prm.name = first;
            }
            out.push_back(std::move(prm));
        } while (accept(","));
        expect(")", "Incomplete parameter list");
        return out;
    }

    NodePtr def(const std::string& in_class) {
        auto n = node(NodeKind::Def, cur().pos);
        n->file = m_file;
        ++m_i;
        std::string name = ident("Missing function name in definition");
        if (accept("::")) {
            n->text2 = name;
            name = ident("Missing method name in definition");
        } else {
            n->text2 = in_class;
        }
        n->text = name;
        n->params = params();
        if (accept(":")) {
            n->flag = true;
            n->kids.push_back(expression());
        }
        n->kids.insert(n->kids.begin(), block());
        return n;
    }

    NodePtr class_def() {
        auto n = node(NodeKind::Class, cur().pos);
        ++m_i;
        n->text = ident("Missing class name in definition");
        expect("{", "Incomplete class definition");
        while (!accept("}")) {
            if (at_end())
                fail("Incomplete class definition", n->pos);
            FilePosition p = cur().pos;
            if (is_word("def")) {
                n->kids.push_back(def(n->text));
            } else if (is_word("var") || is_word("auto") || is_word("attr")) {
                ++m_i;
                auto a = node(NodeKind::Attr, p);
                a->text2 = n->text;
                a->text = ident("Missing attribute name");
                n->kids.push_back(a);
            } else {
                fail("Unexpected content in class definition", p);
            }
            skip_semis();
        }
        return n;
    }

    NodePtr attr() {
        auto n = node(NodeKind::Attr, cur().pos);
        ++m_i;
        n->text2 = ident("Incomplete attribute declaration");
        expect("::", "Incomplete attribute declaration");
        n->text = ident("Incomplete attribute declaration");
        return n;
    }

    NodePtr body() { return is_op("{") ? block() : statement(); }

    NodePtr if_stmt() {
        auto n = node(NodeKind::If, cur().pos);
        ++m_i;
        expect("(", "Incomplete 'if' expression");
        n->kids.push_back(expression());
        expect(")", "Incomplete 'if' expression");
        n->kids.push_back(body());
        if (is_word("else")) {
            ++m_i;
            if (is_word("if"))
                n->kids.push_back(if_stmt());
            else
                n->kids.push_back(body());
        }
        return n;
    }

    NodePtr while_stmt() {
        auto n = node(NodeKind::While, cur().pos);
        ++m_i;
        expect("(", "Incomplete 'while' expression");
        n->kids.push_back(expression());
        expect(")", "Incomplete 'while' expression");
        n->kids.push_back(body());
        return n;
    }

    NodePtr for_stmt() {
        FilePosition p = cur().pos;
        ++m_i;
        expect("(", "Incomplete 'for' expression");
        size_t skip = (is_word("var") || is_word("auto")) ? 1 : 0;
        if (ahead(skip).kind == Tok::Ident && is_op(":", skip + 1)) {
            auto n = node(NodeKind::RangedFor, p);
            m_i += skip;
            n->text = ident("Incomplete ranged-for expression");
            expect(":", "Incomplete ranged-for expression");
            n->kids.push_back(expression());
            expect(")", "Incomplete ranged-for expression");
            n->kids.push_back(body());
            return n;
        }
        auto n = node(NodeKind::For, p);
        n->kids.push_back(is_op(";") ? node(NodeKind::Noop, p) : expression());
        expect(";", "Incomplete 'for' expression");
        n->kids.push_back(is_op(";") ? nullptr : expression());
        expect(";", "Incomplete 'for' expression");
        n->kids.push_back(is_op(")") ? node(NodeKind::Noop, p) : expression());
        expect(")", "Incomplete 'for' expression");
        n->kids.push_back(body());
        return n;
    }

    NodePtr switch_stmt() {
        auto n = node(NodeKind::Switch, cur().pos);
        ++m_i;
        expect("(", "Incomplete 'switch' expression");
        n->kids.push_back(expression());
        expect(")", "Incomplete 'switch' expression");
        expect("{", "Incomplete 'switch' expression");
        while (!accept("}")) {
            FilePosition p = cur().pos;
            if (is_word("case")) {
                ++m_i;
                auto c = node(NodeKind::Case, p);
                expect("(", "Incomplete 'case' expression");
                c->kids.push_back(expression());
                expect(")", "Incomplete 'case' expression");
                c->kids.push_back(block());
                n->kids.push_back(c);
            } else if (is_word("default")) {
                ++m_i;
                auto c = node(NodeKind::Default, p);
                c->kids.push_back(block());
                n->kids.push_back(c);
            } else {
                fail("Incomplete 'switch' expression", p);
            }
            skip_semis();
        }
        return n;
    }

    NodePtr try_stmt() {
        auto n = node(NodeKind::Try, cur().pos);
        ++m_i;
        n->kids.push_back(block());
        while (is_word("catch")) {
            auto c = node(NodeKind::Catch, cur().pos);
            ++m_i;
            NodePtr guard;
            if (accept("(")) {
                std::string first = ident("Incomplete 'catch' expression");
                if (cur().kind == Tok::Ident) {
                    c->text2 = first;
                    c->text = m_toks[m_i++].text;
                } else {
                    c->text = first;
                }
                expect(")", "Incomplete 'catch' expression");
                if (accept(":"))
                    guard = expression();
            }
            c->kids.push_back(block());
            if (guard)
                c->kids.push_back(guard);
            n->kids.push_back(c);
        }
        if (is_word("finally")) {
            ++m_i;
            auto f = block();
            f->flag = true; // marks the finally block
            n->kids.push_back(f);
        }
        return n;
    }

    // ---- expressions ----

    NodePtr expression() {
        Depth d(*this, cur().pos);
        return assignment();
    }

    NodePtr assignment() {
        auto lhs = ternary();
        static const char* ops[] = {
            "=", ":=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="};
        for (const char* o : ops) {
            if (is_op(o)) {
                auto n = node(NodeKind::Assign, cur().pos);
                n->text = o;
                ++m_i;
                n->kids.push_back(lhs);
                n->kids.push_back(assignment());
                if (n->text.size() > 1 && n->text != ":=")
                    n->numop = compound_op(n->text);
                return n;
            }
        }
        return lhs;
    }

    static NumOp compound_op(const std::string& o) {
        static const std::unordered_map<std::string, NumOp> m = {
            {"+=", NumOp::Add},  {"-=", NumOp::Sub},    {"*=", NumOp::Mul},   {"/=", NumOp::Div},
            {"%=", NumOp::Mod},  {"&=", NumOp::BitAnd}, {"|=", NumOp::BitOr}, {"^=", NumOp::BitXor},
            {"<<=", NumOp::Shl}, {">>=", NumOp::Shr}};
        return m.at(o);
    }

    NodePtr ternary() {
        auto c = logical_or();
        if (is_op("?")) {
            auto n = node(NodeKind::Ternary, cur().pos);
            ++m_i;
            n->kids.push_back(c);
            n->kids.push_back(assignment());
            expect(":", "Incomplete ternary expression");
            n->kids.push_back(assignment());
            return n;
        }
        return c;
    }

    NodePtr logical_or() {
        auto l = logical_and();
        while (is_op("||")) {
            auto n = node(NodeKind::Or, cur().pos);
            ++m_i;
            n->kids = {l, logical_and()};
            l = n;
        }
        return l;
    }

    NodePtr logical_and() {
        auto l = binary(0);
        while (is_op("&&")) {
            auto n = node(NodeKind::And, cur().pos);
            ++m_i;
            n->kids = {l, binary(0)};
            l = n;
        }
        return l;
    }

    struct Level {
        std::vector<std::pair<const char*, NumOp>> ops;
    };

    NodePtr binary(size_t level) {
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

    NodePtr unary() {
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
            if (n->text == "-" && operand->kind == NodeKind::Literal &&
                operand->value.is_number()) {
                operand->value = num_negate(operand->value.box());
                operand->value.box().temp = false;
                return operand;
            }
            n->kids.push_back(operand);
            return n;
        }
        return postfix(primary());
    }

    std::vector<NodePtr> call_args() {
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

    NodePtr postfix(NodePtr e) {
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

    NodePtr literal(Value v, FilePosition p) {
        auto n = node(NodeKind::Literal, p);
        v.box().temp = false;
        v.box().is_const = true;
        n->value = std::move(v);
        return n;
    }

    NodePtr string_node(const Token& t) {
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

    NodePtr primary() {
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
            if (t.text == "var" || t.text == "auto" || t.text == "global" || t.text == "GLOBAL")
                return var_decl();
            static const char* reserved[] = {
                "def",  "class",   "attr", "if",    "else",    "while",  "for",   "switch",
                "case", "default", "try",  "catch", "finally", "return", "break", "continue"};
            for (const char* r : reserved)
                if (t.text == r)
                    fail("Unexpected keyword '" + t.text + "'", p);
        }
        auto n = node(NodeKind::Id, p);
        n->text = t.text;
        ++m_i;
        return n;
    }

    NodePtr var_decl() {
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

    NodePtr lambda() {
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

    NodePtr container() {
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

    std::vector<Token> m_toks;
    std::shared_ptr<const std::string> m_file;
    size_t m_i = 0;
    int m_depth = 0;
};

} // namespace

namespace {
void hash_names(Node& n) {
    n.hash = name_hash(n.text);
    for (auto& k : n.kids)
        if (k)
            hash_names(*k);
}
} // namespace

NodePtr parse(std::string_view text, const std::string& filename) {
    auto file = std::make_shared<const std::string>(filename);
    Parser p(lex(text, filename), file);
    NodePtr root = p.file_body();
    hash_names(*root);
    return root;
}

} // namespace chai
