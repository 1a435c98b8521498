// Parsing of statements: blocks, control flow and definitions.
#include "chai/ParserImpl.h"

#include <utility>

namespace chai::detail {

NodePtr Parser::block() {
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

NodePtr Parser::statement() {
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

std::vector<Param> Parser::params() {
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

NodePtr Parser::def(const std::string& in_class) {
    auto n = node(NodeKind::Def, cur().pos);
    n->file = m_file;
    n->annotation = cur().annotation;
    ++m_i;
    std::string name = ident("Missing function name in definition");
    if (accept("::")) {
        n->text2 = name;
        name = ident("Missing method name in definition");
    } else {
        n->text2 = in_class;
    }
    n->text = name;
    if (is_op("("))
        n->params = params(); // `def name { ... }` takes no parameters
    if (accept(":")) {
        n->flag = true;
        n->kids.push_back(expression());
    }
    std::string outer_func = std::exchange(m_func, name);
    std::string outer_class = m_class;
    if (!n->text2.empty())
        m_class = n->text2;
    struct Restore {
        Parser& p;
        std::string f, c;
        ~Restore() {
            p.m_func = std::move(f);
            p.m_class = std::move(c);
        }
    } restore{*this, std::move(outer_func), std::move(outer_class)};
    n->kids.insert(n->kids.begin(), block());
    return n;
}

NodePtr Parser::class_def() {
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

NodePtr Parser::attr() {
    auto n = node(NodeKind::Attr, cur().pos);
    ++m_i;
    n->text2 = ident("Incomplete attribute declaration");
    expect("::", "Incomplete attribute declaration");
    n->text = ident("Incomplete attribute declaration");
    return n;
}

NodePtr Parser::with_initialiser(NodePtr init, NodePtr stmt, FilePosition p) {
    if (!init)
        return stmt;
    auto b = node(NodeKind::Block, p);
    b->kids.push_back(std::move(init));
    b->kids.push_back(std::move(stmt));
    return b;
}

NodePtr Parser::if_stmt() {
    auto n = node(NodeKind::If, cur().pos);
    ++m_i;
    expect("(", "Incomplete 'if' expression");
    NodePtr init;
    n->kids.push_back(expression());
    if (accept(";")) {
        init = std::move(n->kids.back());
        n->kids.back() = expression();
    }
    expect(")", "Incomplete 'if' expression");
    n->kids.push_back(body());
    if (is_word("else")) {
        ++m_i;
        if (is_word("if")) {
            // Each "else if" nests one level deeper.
            Depth d(*this, cur().pos);
            n->kids.push_back(if_stmt());
        } else {
            n->kids.push_back(body());
        }
    }
    return with_initialiser(std::move(init), n, n->pos);
}

NodePtr Parser::while_stmt() {
    auto n = node(NodeKind::While, cur().pos);
    ++m_i;
    expect("(", "Incomplete 'while' expression");
    n->kids.push_back(expression());
    expect(")", "Incomplete 'while' expression");
    n->kids.push_back(body());
    return n;
}

NodePtr Parser::for_stmt() {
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

NodePtr Parser::switch_stmt() {
    auto n = node(NodeKind::Switch, cur().pos);
    ++m_i;
    expect("(", "Incomplete 'switch' expression");
    NodePtr init;
    n->kids.push_back(expression());
    if (accept(";")) {
        init = std::move(n->kids.back());
        n->kids.back() = expression();
    }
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
    return with_initialiser(std::move(init), n, n->pos);
}

NodePtr Parser::try_stmt() {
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

} // namespace chai::detail
