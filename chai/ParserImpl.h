// The parser's internals, shared by the files that parse statements and
// expressions.
#pragma once

#include "chai/Ast.h"
#include "chai/Lexer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chai::detail {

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

    NodePtr block();
    NodePtr statement();
    std::vector<Param> params();
    NodePtr def(const std::string& in_class);
    NodePtr class_def();
    NodePtr attr();
    NodePtr body() { return is_op("{") ? block() : statement(); }
    NodePtr if_stmt();
    NodePtr while_stmt();
    NodePtr for_stmt();
    NodePtr switch_stmt();
    NodePtr try_stmt();
    // `if (init; cond)` and `switch (init; value)`: the statement inside a
    // block that scopes the initialiser's variables.
    NodePtr with_initialiser(NodePtr init, NodePtr stmt, FilePosition p);

    // expressions
    NodePtr expression();
    NodePtr assignment();
    static NumOp compound_op(const std::string& o);
    NodePtr ternary();
    NodePtr logical_or();
    NodePtr logical_and();

    struct Level {
        std::vector<std::pair<const char*, NumOp>> ops;
    };
    NodePtr binary(size_t level);
    NodePtr unary();
    std::vector<NodePtr> call_args();
    NodePtr postfix(NodePtr e);
    NodePtr literal(Value v, FilePosition p);
    NodePtr string_node(const Token& t);
    NodePtr primary();
    NodePtr var_decl();
    NodePtr lambda();
    NodePtr container();

    std::vector<Token> m_toks;
    std::shared_ptr<const std::string> m_file;
    size_t m_i = 0;
    int m_depth = 0;
    // The function and class being defined, for __FUNC__ and __CLASS__.
    std::string m_func = "NOT_IN_FUNCTION";
    std::string m_class = "NOT_IN_CLASS";
};

} // namespace chai::detail
