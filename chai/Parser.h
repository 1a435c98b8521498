// The engine's own: included only inside chai/ and by the engine's own checks.
// Builds the syntax tree of a script from its tokens.
#pragma once

#include "chai/Ast.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace chai {

// Parses a whole script into a Block node; throws eval_error on bad syntax.
NodePtr parse(std::string_view text, const std::string& filename);

// Follows a parse as it goes: told of the nodes made, every
// kParseWatchNodes of them and once more for the rest when the tree is
// done, with the bytes the parse holds then (its tree and working memory,
// as allocated). It may throw to stop the parse there (a run out of its
// budget, a tree with no room). What it does is no part of the parse's
// count: it runs under the counters around the parse, so that a tree it
// lets go of (making room) never lowers what the parse holds.
class ParseWatch {
public:
    virtual void made(std::size_t nodes, std::int64_t bytes) = 0;

protected:
    ~ParseWatch() = default;
};
constexpr std::size_t kParseWatchNodes = 4096;

// parse() with `file` as the name the tree's definitions keep (whoever
// holds a part of the tree holds it too), followed by `watch` (null: none).
// `tree_bytes`, when given, is set to what the finished tree holds, as
// allocated. `tree`, when given, is who counts a file's tree, kept with
// its name (owned by `file`).
NodePtr parse(std::string_view text, std::shared_ptr<const std::string> file, ParseWatch* watch,
              std::int64_t* tree_bytes = nullptr, TreeAccount* tree = nullptr);

// The parse of a file that may be done in parts: it keeps its text and its
// state between top-level statements, so that a host can spread one
// file's parse over several calls (several frames) and give each call an
// end. What it has made so far is held (and counted as the parse's) until
// it is done or goes. Its tree is parse()'s for the same text.
class FileParse {
public:
    FileParse(std::string text, std::shared_ptr<const std::string> file,
              TreeAccount* tree = nullptr);
    ~FileParse();
    FileParse(const FileParse&) = delete;
    FileParse& operator=(const FileParse&) = delete;

    // Whether to stop before the next top-level statement.
    class Until {
    public:
        virtual bool reached() = 0;

    protected:
        ~Until() = default;
    };
    // Parses on, followed by `watch` (null: none), until `until` is
    // reached (looked at after each top-level statement; null: never) or
    // the file is parsed whole: then its tree (with `tree_bytes` set as
    // parse() sets it), else null, to be called again. Throws as parse()
    // does; after a throw it is not called again.
    NodePtr parse_on(ParseWatch* watch, Until* until, std::int64_t* tree_bytes = nullptr);
    // Lets go of what it made, a top-level statement at a time, until
    // `until` is reached (looked at before each; null: never): whether all
    // of it is gone.
    bool let_go(Until* until);
    // Whether it holds a tree part made (not handed out whole).
    bool holds_part() const;
    // Takes back the tree it handed out, refused and held by no one else,
    // to let go of it as of a part made.
    void take_back(NodePtr tree);
    // The bytes it holds now, as allocated.
    std::int64_t bytes() const;

private:
    struct State;
    std::unique_ptr<State> m;
};

} // namespace chai
