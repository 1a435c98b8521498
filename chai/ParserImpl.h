// The engine's own: included only inside chai/ and by the engine's own checks.
// The parser's internals, shared by the files that parse statements and
// expressions.
#pragma once

#include "chai/Ast.h"
#include "chai/HeapCount.h"
#include "chai/Lexer.h"
#include "chai/Limits.h"
#include "chai/Parser.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chai::detail {

// A node while it is being built; the finished tree is only read.
using Build = std::shared_ptr<Node>;

// What one parse has made so far, shared by the parsers of the strings'
// ${...} parts: its nodes, and what it has allocated on the parsing thread
// and not yet given back (its tree, tokens and working memory), counted
// where it is allocated.
struct ParseCount {
    std::size_t nodes = 0;
    HeapCounter heap;
    // Told of the nodes made as the parse goes (null: no one).
    ParseWatch* watch = nullptr;
    // Who counts the tree of a file, kept where its name is (Ast.h).
    TreeAccount* tree = nullptr;
    // The constants of the first few int values written, shared by every
    // literal of that value (a literal's value is never written once
    // parsed): a script of many equal numbers holds one box for them.
    static constexpr std::size_t kSharedInts = 16;
    std::vector<std::pair<int, Value>> ints;
};

// What the parse holds now: its counter, with the pooled blocks its
// thread has not counted yet.
std::int64_t parse_bytes(ParseCount& count);
// Tells the watch of `nodes` more nodes made, with what the parse holds.
void tell_watch(ParseCount& count, std::size_t nodes);

// An operator or keyword the parser looks for, coded when the parser is
// compiled (an unknown text does not compile).
struct OpText {
    std::string_view text;
    std::uint8_t code;
    consteval OpText(const char* s) : text(s), code(operator_code(s)) {
        if (code == 0)
            throw "not an operator";
    }
};
struct WordText {
    std::uint8_t code;
    consteval WordText(const char* s) : code(keyword_code(s)) {
        if (code == 0)
            throw "not a keyword";
    }
};

class Parser {
public:
    // Reads the tokens of `toks` as it goes, holding only the few it looks at.
    // `count` (with its heap counter the thread's while the parse goes on)
    // bounds the tree as it grows.
    Parser(TokenStream toks, std::shared_ptr<const std::string> file, ParseCount& count)
        : m_toks(std::move(toks)), m_file(std::move(file)), m_count(count) {}

    Build file_body() {
        Build root = file_root();
        while (file_statement(root)) {
        }
        return root;
    }
    // A file's body a top-level statement at a time: its root, then each
    // statement added to it, false once the file has none left.
    Build file_root() {
        auto root = node(NodeKind::Block, cur().pos);
        root->more().file = m_file;
        root->more().tree = m_count.tree;
        return root;
    }
    bool file_statement(const Build& root) {
        if (at_end())
            return false;
        add(root, statement());
        return true;
    }

    Build single_expression() {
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

    // The token n places past the current one (End past the end). A token
    // stays valid until a few more have been consumed after it.
    const Token& ahead(size_t n) const {
        if (m_i + n < m_buf.size())
            return at(m_i + n);
        return fill(n);
    }
    // The deque's indexing, looked at several times a token: kept whole in
    // its callers however the compiler weighs the rest of the unit it is
    // compiled in (a copy calling it out of line is some 7% of a parse).
    [[gnu::flatten]] const Token& at(size_t i) const { return m_buf[i]; }
    const Token& fill(size_t n) const {
        while (m_buf.size() <= m_i + n && !m_ended) {
            if (m_i > kKeepBehind * 2) {
                // Tokens well behind the current one are not looked at again.
                size_t drop = m_i - kKeepBehind;
                m_buf.erase(m_buf.begin(), m_buf.begin() + static_cast<std::ptrdiff_t>(drop));
                m_i -= drop;
            }
            m_buf.push_back(m_toks.next());
            m_ended = m_buf.back().kind == Tok::End;
        }
        return m_buf[std::min(m_i + n, m_buf.size() - 1)];
    }
    const Token& cur() const { return ahead(0); }
    // Consumes the current token.
    const Token& take() const {
        const Token& t = cur();
        ++m_i;
        return t;
    }
    void skip(size_t n = 1) const {
        for (size_t i = 0; i < n; ++i)
            take();
    }
    bool at_end() const { return cur().kind == Tok::End; }
    bool is_op(OpText o, size_t n = 0) const {
        const Token& t = ahead(n);
        return t.kind == Tok::Op && t.code == o.code;
    }
    bool is_word(WordText w, size_t n = 0) const {
        const Token& t = ahead(n);
        return t.kind == Tok::Ident && !t.quoted_ident && t.code == w.code;
    }
    // Where a statement ends. A line's end ends an expression once it is
    // complete: an operator, a call's `(`, an index's `[` or a step that
    // starts the next line starts a new statement there. Inside
    // parentheses and brackets expressions span lines (argument lists,
    // container literals); a block inside them has statements again. A
    // `.` continues a chain from the next line, and what the syntax
    // still needs (an operator's operand, a closing bracket, a body, an
    // `else`) is looked for past line ends.
    bool continues() const { return !m_lines_end || !cur().line_start; }
    // The operator o, continuing the expression before it.
    bool continues(OpText o) const { return is_op(o) && continues(); }
    // Which blocks open a scope: only those that declare variables
    // themselves (a `var` among their statements or inside them, not in
    // the blocks, loops, catches and functions within, which have scopes of
    // their own). Any other block runs in the scope around it, so what an
    // `eval` or `use` in it declares belongs to that scope: in a `for`
    // body, the loop's own, where its counter is.
    struct InnerScope {
        Parser& p;
        int saved;
        explicit InnerScope(Parser& pp) : p(pp), saved(pp.m_block_vars) { p.m_block_vars = 0; }
        ~InnerScope() { p.m_block_vars = saved; }
        InnerScope(const InnerScope&) = delete;
        InnerScope& operator=(const InnerScope&) = delete;
    };

    // Line ends end expressions (in blocks) or not (inside brackets) while
    // one of these lives.
    struct LineEnds {
        Parser& p;
        bool saved;
        LineEnds(Parser& pp, bool end) : p(pp), saved(pp.m_lines_end) { p.m_lines_end = end; }
        ~LineEnds() { p.m_lines_end = saved; }
        LineEnds(const LineEnds&) = delete;
        LineEnds& operator=(const LineEnds&) = delete;
    };

    bool accept(OpText o) {
        if (is_op(o)) {
            skip();
            return true;
        }
        return false;
    }
    [[noreturn]] void fail(const std::string& why, FilePosition p) const {
        throw exception::eval_error(why, *m_file, p);
    }
    void expect(OpText o, const char* why) {
        if (!accept(o))
            fail(why, cur().pos);
    }
    std::string ident(const char* why) {
        if (cur().kind != Tok::Ident)
            fail(why, cur().pos);
        return take().text;
    }
    Build node(NodeKind k, FilePosition p) {
        // A run parsing an eval string stops once it has allocated past its
        // bound, rather than after the whole tree is made.
        check_heap();
        // Every parse is bounded in nodes (and so in time) and in memory,
        // whoever asks for it: the tree is refused where it passes a bound.
        if (++m_count.nodes > kMaxSyntaxNodes)
            fail("Script too large (more than " + std::to_string(kMaxSyntaxNodes) +
                     " syntax nodes)",
                 p);
        if (m_count.watch && m_count.nodes % kParseWatchNodes == 0)
            tell_watch(m_count, kParseWatchNodes);
        if (m_count.heap.live > static_cast<std::int64_t>(kMaxSyntaxTreeBytes))
            fail("Script too large (its syntax tree holds more than " +
                     std::to_string(kMaxSyntaxTreeBytes) + " bytes)",
                 p);
        auto n = std::make_shared<Node>();
        n->kind = k;
        n->pos = p;
        return n;
    }
    // Makes kid the last child of n (a missing kid is kept as a null
    // child); refuses the tree once it grows too deep.
    void add(const Build& n, NodePtr kid) {
        if (kid && kid->height >= n->height) {
            n->height = static_cast<std::uint16_t>(kid->height + 1);
            if (n->height > kMaxTreeDepth)
                fail("Script nested too deeply", n->pos);
        }
        n->kids.push_back(std::move(kid));
    }

    void skip_semis() {
        while (accept(";")) {
        }
    }

    Build block();
    Build statement();
    std::vector<Param> params();
    Build def(const std::string& in_class);
    Build class_def();
    Build attr();
    Build body() { return is_op("{") ? block() : statement(); }
    Build if_stmt();
    Build while_stmt();
    Build for_stmt();
    Build switch_stmt();
    Build try_stmt();
    // `if (init; cond)` and `switch (init; value)`: the statement inside a
    // block that scopes the initialiser's variables.
    Build with_initialiser(NodePtr init, Build stmt, FilePosition p);

    // expressions
    Build expression();
    Build assignment();
    static NumOp compound_op(const std::string& o);
    Build ternary();
    Build logical_or();
    Build logical_and();

    struct Level {
        std::vector<std::pair<OpText, NumOp>> ops;
    };
    Build binary(size_t level);
    Build unary();
    std::vector<Build> call_args();
    Build postfix(Build e);
    Build literal(Value v, FilePosition p);
    Build string_node(const Token& t);
    Build primary();
    Build var_decl();
    Build lambda();
    Build container();

    // Tokens already read and kept behind the current one.
    static constexpr size_t kKeepBehind = 16;
    mutable TokenStream m_toks;
    mutable std::deque<Token> m_buf;
    mutable size_t m_i = 0; // the current token in m_buf
    mutable bool m_ended = false;
    std::shared_ptr<const std::string> m_file;
    ParseCount& m_count;
    int m_depth = 0;
    bool m_lines_end = true; // see continues()
    int m_block_vars = 0;    // variables the block being read declares (InnerScope)
    // The function and class being defined, for __FUNC__ and __CLASS__.
    std::string m_func = "NOT_IN_FUNCTION";
    std::string m_class = "NOT_IN_CLASS";
};

} // namespace chai::detail
