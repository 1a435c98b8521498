// Parsing of statements: blocks, control flow and definitions.
#include "chai/Core.h"
#include "chai/ParserImpl.h"

#include <utility>

namespace chai::detail {

// The guards put depth, line mode and variable count back on return or throw. A block reached from
// inside brackets ends its statements at line ends again, whatever mode the caller had set.
Build Parser::block() {
    Depth d(*this, cur().pos);
    LineEnds statements(*this, true);
    InnerScope scope(*this);
    auto b = node(NodeKind::Block, cur().pos);
    expect("{", "Incomplete block");
    while (!is_op("}")) {
        if (at_end())
            fail("Incomplete block", b->pos);
        add(b, statement());
    }
    skip();
    // Read while the InnerScope still lives, since m_block_vars is the outer block's count again
    // once it goes. `{ var x = 1 }` counts one and opens a scope; `{ f() }` counts none and runs
    // in the scope around it.
    b->own_scope = m_block_vars > 0;
    return b;
}

Build Parser::statement() {
    Depth d(*this, cur().pos);
    Build s;
    FilePosition p = cur().pos;
    if (is_op(";")) {
        skip();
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
        skip();
        s = node(NodeKind::Break, p);
    } else if (is_word("continue")) {
        skip();
        s = node(NodeKind::Continue, p);
    } else if (is_word("return")) {
        skip();
        s = node(NodeKind::Return, p);
        // A value on the line after `return` is not taken: continues() is false there, and that
        // line becomes a statement of its own.
        if (!is_op(";") && !is_op("}") && !at_end() && continues())
            add(s, expression());
    } else {
        s = expression();
    }
    // Has to happen before an `if` looks for its `else`: in `if (a) b; else c` the semicolon goes
    // here, which leaves `else` as the next token.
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
        // Two names in a row are a type and a name: `(int x, y)` gives `x` of type `int`, then `y`
        // with no type. A trailing comma fails, as ident() wants a name after it.
        if (cur().kind == Tok::Ident) {
            prm.type = first;
            prm.name = take().text;
        } else {
            prm.name = first;
        }
        out.push_back(std::move(prm));
    } while (accept(","));
    expect(")", "Incomplete parameter list");
    return out;
}

// The class kept in text2 is the one written in `A::f`, else in_class, which is empty for a free
// function. The children are the body and then, if flag is set, the guard.
Build Parser::def(const std::string& in_class) {
    InnerScope scope(*this);
    auto n = node(NodeKind::Def, cur().pos);
    n->more().file = m_file;
    n->more().tree = m_count.tree;
    n->more().annotation = cur().annotation;
    skip();
    std::string name = ident("Missing function name in definition");
    if (accept("::")) {
        n->more().text2 = name;
        name = ident("Missing method name in definition");
    } else {
        n->more().text2 = in_class;
    }
    n->text = name;
    if (is_op("("))
        n->more().params = params(); // `def name { ... }` takes no parameters
    Build guard;
    if (accept(":")) {
        n->flag = true;
        guard = expression();
    }
    // Swapped after the guard is read, and put back by Restore even when the body throws. A nested
    // `def` with no class of its own leaves m_class alone and so keeps the enclosing one.
    std::string outer_func = std::exchange(m_func, name);
    std::string outer_class = m_class;
    if (!n->text2().empty())
        m_class = n->text2();
    struct Restore {
        Parser& p;
        std::string f, c;
        ~Restore() {
            p.m_func = std::move(f);
            p.m_class = std::move(c);
        }
    } restore{*this, std::move(outer_func), std::move(outer_class)};
    // The guard is written before the body but added after it, so the body is child 0 with or
    // without a guard.
    add(n, block());
    if (guard)
        add(n, std::move(guard));
    return n;
}

// Children are Def and Attr nodes in source order. An attribute declared in here gets the same
// node as `attr A::x` does from attr(): the class in text2, the name in text.
Build Parser::class_def() {
    auto n = node(NodeKind::Class, cur().pos);
    skip();
    n->text = ident("Missing class name in definition");
    expect("{", "Incomplete class definition");
    while (!accept("}")) {
        if (at_end())
            fail("Incomplete class definition", n->pos);
        FilePosition p = cur().pos;
        if (is_word("def")) {
            add(n, def(n->text));
        } else if (is_word("var") || is_word("auto") || is_word("attr")) {
            skip();
            auto a = node(NodeKind::Attr, p);
            a->more().text2 = n->text;
            a->text = ident("Missing attribute name");
            add(n, a);
        } else {
            fail("Unexpected content in class definition", p);
        }
        skip_semis();
    }
    return n;
}

Build Parser::attr() {
    auto n = node(NodeKind::Attr, cur().pos);
    skip();
    n->more().text2 = ident("Incomplete attribute declaration");
    expect("::", "Incomplete attribute declaration");
    n->text = ident("Incomplete attribute declaration");
    return n;
}

// Makes the initialiser the first child of a new Block and the statement the second; with no
// initialiser the statement comes back unwrapped.
Build Parser::with_initialiser(NodePtr init, Build stmt, FilePosition p) {
    if (!init)
        return stmt;
    auto b = node(NodeKind::Block, p);
    add(b, std::move(init));
    add(b, std::move(stmt));
    return b;
}

// Children are the condition, the body and, if there is one, the `else` part. An `else` goes to
// the nearest `if`, because the innermost call looks for it first.
Build Parser::if_stmt() {
    // Saved before the header is read, so that what the initialiser declares can be taken off the
    // enclosing block's count: `if (var x = f(); x)` alone must not make that block open a scope.
    // Without an initialiser the count stands.
    const int outer_vars = m_block_vars;
    auto n = node(NodeKind::If, cur().pos);
    skip();
    NodePtr init;
    {
        // Lives just up to the `)`: the header may span lines, while an unbraced body still ends
        // at its line end.
        LineEnds spanning(*this, false);
        expect("(", "Incomplete 'if' expression");
        Build first = expression();
        if (accept(";")) {
            init = std::move(first);
            first = expression();
        }
        add(n, std::move(first));
        expect(")", "Incomplete 'if' expression");
    }
    add(n, body());
    if (is_word("else")) {
        skip();
        if (is_word("if")) {
            // Each "else if" nests one level deeper.
            Depth d(*this, cur().pos);
            add(n, if_stmt());
        } else {
            add(n, body());
        }
    }
    if (init)
        m_block_vars = outer_vars; // all of it runs in the initialiser's block
    return with_initialiser(std::move(init), n, n->pos);
}

Build Parser::while_stmt() {
    auto n = node(NodeKind::While, cur().pos);
    skip();
    {
        LineEnds spanning(*this, false);
        expect("(", "Incomplete 'while' expression");
        add(n, expression());
        expect(")", "Incomplete 'while' expression");
    }
    add(n, body());
    return n;
}

Build Parser::for_stmt() {
    // Covers the header and an unbraced body too, so a counter declared there does not count for
    // the enclosing block.
    InnerScope scope(*this);
    FilePosition p = cur().pos;
    skip();
    Build n;
    {
        LineEnds spanning(*this, false);
        expect("(", "Incomplete 'for' expression");
        // Looks ahead without consuming. In `for (var x : v)` skipped is 1, so the name is
        // expected at 1 and the `:` at 2; in `for (x : v)` at 0 and 1. `for (var i = 0; ...)` has
        // `=` at 2 and takes the other branch.
        size_t skipped = (is_word("var") || is_word("auto")) ? 1 : 0;
        if (ahead(skipped).kind == Tok::Ident && is_op(":", skipped + 1)) {
            n = node(NodeKind::RangedFor, p);
            skip(skipped);
            n->text = ident("Incomplete ranged-for expression");
            n->hash = name_hash(n->text);
            expect(":", "Incomplete ranged-for expression");
            add(n, expression());
            expect(")", "Incomplete ranged-for expression");
        } else {
            n = node(NodeKind::For, p);
            // The node gets four children whatever is left out, which keeps their positions fixed:
            // `for (;;)` gives Noop, null, Noop and the body.
            add(n, is_op(";") ? node(NodeKind::Noop, p) : expression());
            expect(";", "Incomplete 'for' expression");
            add(n, is_op(";") ? nullptr : expression());
            expect(";", "Incomplete 'for' expression");
            add(n, is_op(")") ? node(NodeKind::Noop, p) : expression());
            expect(")", "Incomplete 'for' expression");
        }
    }
    add(n, body());
    return n;
}

// Children are the value, then the Case and Default nodes in source order. Their bodies go through
// block(), so braces are required.
Build Parser::switch_stmt() {
    const int outer_vars = m_block_vars;
    auto n = node(NodeKind::Switch, cur().pos);
    skip();
    NodePtr init;
    {
        LineEnds spanning(*this, false);
        expect("(", "Incomplete 'switch' expression");
        Build first = expression();
        if (accept(";")) {
            init = std::move(first);
            first = expression();
        }
        add(n, std::move(first));
        expect(")", "Incomplete 'switch' expression");
    }
    expect("{", "Incomplete 'switch' expression");
    while (!accept("}")) {
        FilePosition p = cur().pos;
        if (is_word("case")) {
            skip();
            auto c = node(NodeKind::Case, p);
            {
                LineEnds spanning(*this, false);
                expect("(", "Incomplete 'case' expression");
                add(c, expression());
                expect(")", "Incomplete 'case' expression");
            }
            add(c, block());
            add(n, c);
        } else if (is_word("default")) {
            skip();
            auto c = node(NodeKind::Default, p);
            add(c, block());
            add(n, c);
        } else {
            // The end of the script lands here as well, so this loop needs no at_end() check to
            // stop.
            fail("Incomplete 'switch' expression", p);
        }
        skip_semis();
    }
    if (init)
        m_block_vars = outer_vars;
    return with_initialiser(std::move(init), n, n->pos);
}

// Children are the tried block, the catches in order and last the `finally` block; a `try` with
// neither is accepted.
Build Parser::try_stmt() {
    InnerScope scope(*this);
    auto n = node(NodeKind::Try, cur().pos);
    skip();
    add(n, block());
    while (is_word("catch")) {
        auto c = node(NodeKind::Catch, cur().pos);
        skip();
        NodePtr guard;
        if (accept("(")) {
            std::string first = ident("Incomplete 'catch' expression");
            // `catch (int e)` puts `int` in text2 and `e` in text, `catch (e)` sets just text, and
            // a bare `catch` sets neither and can have no guard.
            if (cur().kind == Tok::Ident) {
                c->more().text2 = first;
                c->text = take().text;
            } else {
                c->text = first;
            }
            expect(")", "Incomplete 'catch' expression");
            if (accept(":"))
                guard = expression();
        }
        add(c, block());
        if (guard)
            add(c, guard);
        add(n, c);
    }
    if (is_word("finally")) {
        skip();
        auto f = block();
        f->flag = true; // marks the finally block
        add(n, f);
    }
    return n;
}

} // namespace chai::detail
