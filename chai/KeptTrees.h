// The engine's own: included only inside chai/ and by the engine's own checks.
// Who counts the syntax tree of a parsed script file. A tree counts from its
// parse until its last part goes, in one of two places:
//  - the process's trees (FileCache::tree_bytes(), bounded by
//    kMaxParsedFilesBytes): what the cache holds, the files engines run
//    for their hosts, and what a run uses while it runs;
//  - the share of each engine whose script functions keep it past a run
//    (a def or lambda of a file it ran with eval_file or use), counted
//    with what the engine keeps between runs and bounded with it
//    (Limits::max_kept). A tree kept by several engines counts fully to
//    each, and to the process's trees no more; the file an engine's host
//    runs is not its share (its host loads it, within the process's
//    trees).
// So the trees one engine keeps never take the room of another engine's
// file: all the process's trees together hold at most kMaxParsedFilesBytes
// plus what each engine may keep. An engine over its bound, or stopped by
// one, has no share: the trees it still holds count among the process's
// until they go, so that they are never out of every count.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace chai {

// What one file's tree holds. The tree's definitions and root hold the
// file's name, which this owns: it lives as long as any part of the tree.
class TreeAccount {
public:
    explicit TreeAccount(std::string n) : name(std::move(n)) {}
    ~TreeAccount();
    TreeAccount(const TreeAccount&) = delete;
    TreeAccount& operator=(const TreeAccount&) = delete;

    // Counts the parsed tree's `bytes` among the process's trees (in place
    // of what it counted before: a parse done in parts counts what it has
    // made so far between its parts).
    void counted(std::int64_t bytes);
    std::int64_t bytes() const { return m_bytes; }

    // An engine counts it to its share from now on (it leaves the
    // process's trees with the first), or no longer (it comes back with
    // the last; FileCache::let_go_over_bound() then makes room again).
    void kept();
    void let_go();

    const std::string name;

private:
    std::int64_t m_bytes = 0;
    std::atomic<int> m_keepers{0};
};

// The bytes of the process's trees.
std::int64_t process_tree_bytes();

// The trees one engine's script functions keep: each function of a file's
// tree notes itself here for as long as it lives (TreeHold), and at the end
// of each run the engine counts the trees noted, but its host's file, to
// its share. Safe from any thread (a function may go on any).
class KeptTrees {
public:
    KeptTrees() = default;
    KeptTrees(const KeptTrees&) = delete;
    KeptTrees& operator=(const KeptTrees&) = delete;

    void hold(TreeAccount& tree);
    void release(TreeAccount& tree);
    // Counts to the share each tree held now but `own` (null: none), and
    // `own` no longer, when they hold at most `room` bytes; when they hold
    // more (the engine is over its bound and stops), none: every tree stays
    // or comes back among the process's trees. Gives the bytes they hold.
    std::int64_t settle(const TreeAccount* own, std::int64_t room);
    // The engine was stopped: every tree of its share comes back among the
    // process's trees at once, as long as its functions still hold it.
    void give_back();
    // The bytes of the share as last settled.
    std::int64_t bytes() const;

private:
    struct Held {
        std::size_t functions = 0; // 0: an idle entry, never counted
        bool counted = false;
    };
    static constexpr std::size_t kIdleEntries = 8;
    mutable std::mutex m_mutex;
    std::unordered_map<TreeAccount*, Held> m_held;
    // The entries no function holds, kIdleEntries at most.
    std::size_t m_idle = 0;
    std::int64_t m_bytes = 0;
};

// A script function's note of the file tree it belongs to, with the engine
// that made it (none for a tree of no file: an eval string's is the run's
// own memory).
class TreeHold {
public:
    TreeHold(const std::shared_ptr<KeptTrees>& engine, TreeAccount* tree);
    ~TreeHold();
    TreeHold(const TreeHold&) = delete;
    TreeHold& operator=(const TreeHold&) = delete;

private:
    std::shared_ptr<KeptTrees> m_engine;
    TreeAccount* m_tree;
};

} // namespace chai
