// The engine's own: included only inside chai/ and by the engine's own checks.
// Parsed script files, one parse per file for the whole process: every
// engine that runs a file shares its syntax tree (which is never written),
// and the file is read and parsed again only when it changes: its size,
// modification time, change time or identity (inode) differ, or its content
// does. The content is looked at again as long as the file's times were
// still within their clock tick when it was last read (a later write in the
// same tick would leave them as they are); once read after that, the times
// alone tell. A change time finer than whole seconds moves at every write:
// then only its own tick (a tenth of a second) is waited for, not the
// modification time's (three seconds, for FAT's). The change time cannot be set back: a rewrite
// that keeps the size and restores the modification time is seen too. A file that does not parse is
// remembered the same way: until it changes, asking for it again gives the same error without
// parsing it. Files larger than kMaxScriptFileBytes (Limits.h) are refused unread. The trees of all
// files together hold at most kMaxParsedFilesBytes: a tree counts from its parse until no part of
// it is held anywhere. A file whose tree would pass the bound first makes the cache let go of the
// trees no one else holds, the least recently asked for first (asking for
// one of those again parses it again); when that is not enough it is
// refused with a budget_error naming the bound, and refused again unread,
// while it is unchanged and there is still no room for it: room within the
// bound, or trees no one holds that have not been asked for since the
// refused file was last asked for. The trees of the files still in use
// (asked for again, as every script's file is at each editor close) are
// never let go for a refused file, which would only be parsed to be
// refused again, and have them parsed again in turn. Nor is the tree of a
// file a host waits for (await()) let go for another file's parse before
// the host has run it: files that cannot all be held are refused, each
// parsed once, never parsed in turn to have their trees let go for each
// other before any runs.
#pragma once

#include "chai/Ast.h"
#include "chai/FileRoot.h"
#include "chai/Limits.h"
#include "chai/Parser.h"
#include "chai/ScriptFile.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace chai {

// The work get() does for a caller, told to it as it goes so that a run
// can count it as its own (steps, and its clock going on meanwhile). Each
// may throw to stop the work there: nothing half done is kept.
class FileWork {
public:
    // `bytes` of a file about to be read and hashed.
    virtual void reading(std::uintmax_t bytes) = 0;
    // `nodes` more syntax nodes made by its parse.
    virtual void parsing(std::size_t nodes) = 0;

protected:
    ~FileWork() = default;
};

// Bytes of a script file read and hashed for one step, and the steps one
// syntax node of its parse takes, at the rate of frame_script_limits() (a
// million steps for 50 ms: 50 ns a step), so that file work passes a
// frame's steps about when it passes its time: reading and hashing take
// 1.4 ns a byte, parsing about 480 ns a node (bench/chai/bench_file_cache.cpp).
constexpr std::size_t kFileBytesPerStep = 16;
constexpr std::uint64_t kStepsPerSyntaxNode = 10;

// The work counted as steps of the calling thread's run (the one whose
// MemoryScope is current when it is made; none outside a run). The run
// ends before a read once past its steps or its time, and during a parse
// once past its time; the steps of a parse are looked at by the run's next
// step, so that a file refused by the parse's own bounds still gets the
// parse's error, and a tree parsed whole is kept for the next run to ask.
class RunFileWork final : public FileWork {
public:
    RunFileWork();
    void reading(std::uintmax_t bytes) override;
    void parsing(std::size_t nodes) override;

private:
    MemoryBudget* m_run;
};

// Parses a script's own text (an eval string) as the calling thread's run's
// work, charged and timed as a file's parse is (RunFileWork): its reading,
// then kStepsPerSyntaxNode steps a node, the clock looked at every
// kParseWatchNodes nodes. Its tree is the run's memory.
NodePtr parse_in_run(const std::string& text, const std::string& name);

// A host's wait for a file's tree (FileCache::await()): while it is held,
// the file's tree is not let go for room.
struct AwaitedTree {};
using TreeAwait = std::shared_ptr<const AwaitedTree>;

class FileCache {
public:
    // The cache every engine of the process uses.
    static FileCache& process();
    // Lets the process's cache go, at a library's unload once no engine is
    // left (free_at_unload, Unload.h); left as it is when a file is being
    // looked up still. Asking for it again makes a new one.
    static void end_process() noexcept;

    // The parsed file, looked at as a file inside a root is (below) but
    // for the root; throws file_not_found_error when it cannot be read,
    // file_name_error when its name holds a control character and
    // eval_error when it is too large or does not parse (its tree passing
    // the parse's own bounds, kMaxSyntaxNodes and kMaxSyntaxTreeBytes, among
    // the ways not to). Parsing is outside any run's memory budget. Safe to
    // call from several threads:
    // a file being parsed by one is waited for by the others.
    // `work`, when given, is told of the reading and parsing done.
    NodePtr get(const std::string& path, FileWork* work = nullptr);
    // The same for a file that must really lie inside a bounded `root`
    // (FileRoot.h): it is opened, the opened file is checked to lie inside,
    // and it is read through that same handle (open_confined() in
    // ScriptFile.h); file_outside_root_error naming `shown` (the path when
    // empty) is thrown when it does not lie inside. A file found inside
    // before is not looked at again while neither it nor the root's folder
    // has changed: a look by name at each (quick_look(), ScriptFile.h)
    // finding them as they were then, nothing is opened. Those looks are
    // taken again only once file_look_interval() (FileRoot.h) has passed since the last ones
    // on the look clock, as long as the file's text was settled then: a
    // change to such a file is seen at most that interval late.
    //
    // With `until`, the file's parse (its first, or the first since it
    // changed) goes on only until `until` is reached, looked at after each
    // top-level statement: a parse not done by then is kept as it stands
    // and null is returned; the next call goes on with it while the file
    // is unchanged, and starts afresh once it has changed. One such parse
    // goes on at a time: a call with `until` for a file not yet begun (new,
    // or changed since its tree) gives its time to the parse under way of another file first (its
    // end, a tree or an error, kept for that file's next call), so that the
    // files are parsed one after the other and none waits for all. A call without
    // `until` parses the file whole, going on with such a parse. Meanwhile
    // the tree made so far counts among the trees of all files (their
    // bound). Errors come once the parse gets to them, as from a whole
    // parse. A call with `until` gives no time but to parses: a file whose
    // tree is ready is given at once; a call whose file waits lets go of
    // the stopped parses first (letting_go()), then goes on with the parse
    // under way, and begins nothing more once `until` is reached, so that it
    // parses one top-level statement past `until` at most.
    NodePtr get(const std::string& path, const FileRoot& root, const std::string& shown = {},
                FileWork* work = nullptr, FileParse::Until* until = nullptr);

    // The host waits for `path`'s tree (named as get() is given it) to run
    // it, from one call with an end to the next: while the hold is kept,
    // that tree, once made, is not let go to make room for another file's
    // (a file with no room is refused instead), but for a refused file
    // asked for again when `path` has not been asked for since that file
    // was last (its host no longer asks: a script removed, say). One hold
    // for all that wait for the file.
    TreeAwait await(const std::string& path);

    // How many times files have been read and parsed since the start.
    std::uint64_t parses() const;
    // Parses with an end that stopped (an error, the bound of all trees,
    // their file changed) and whose trees, part made, are not yet let go
    // of: a call with `until` that parses lets go of them first, and so
    // does let_go_stopped(), a top-level statement at a time, so that a
    // large one is not let go of in one piece.
    std::size_t letting_go() const;
    // Lets go of those trees until `until` is reached (looked at before each
    // top-level statement): whether none is left. A host calls it with the
    // time its scripts leave, so that letting go never takes the time of a
    // script whose tree is ready.
    bool let_go_stopped(FileParse::Until& until);
    // Bytes the trees of parsed files hold now (kMaxParsedFilesBytes), but
    // those engines keep as their share (KeptTrees.h).
    static std::int64_t tree_bytes();
    // Lets go of trees no one else holds, the least recently asked for
    // first, while the trees are past their bound (a tree an engine no
    // longer keeps has come back among them).
    static void let_go_over_bound();
    // For the engine's checks: the bound that stands for
    // kMaxParsedFilesBytes from now on (0: that bound again).
    static void set_tree_bound(std::int64_t bytes);
    // The bound in force.
    static std::int64_t tree_bound();

private:
    using Stamp = FileStamp;
    struct Entry {
        std::mutex mutex; // held while the file is read and parsed
        bool filled = false;
        Stamp stamp;
        std::uint64_t content = 0;                          // hash of the text parsed
        NodePtr ast;                                        // when it parsed
        std::shared_ptr<const exception::eval_error> error; // when it did not
        std::int64_t read_at = 0; // the system time just before, as now() gives it
        // The root the file with this stamp was found inside: its folder as
        // named and that folder's identity (0: not found; found with no
        // root: "" and 1).
        std::string inside_of;
        std::uint64_t inside = 0;
        // The looks by name at the file and at the root's folder taken just
        // before it was last found inside (quick: taken then).
        bool quick = false;
        QuickLook quick_file;
        QuickLook quick_root;
        std::chrono::nanoseconds quick_at{0}; // on the look clock, just before them
        // What its last tree held, as allocated; whether it was then
        // refused for want of room, with the stamp it had (kept unfilled).
        std::int64_t tree_bytes = 0;
        bool refused = false;
        Stamp refused_stamp;
        std::atomic<std::uint64_t> asked{0};        // when it was last asked for (m_asks)
        std::atomic<std::uint64_t> asked_before{0}; // when it was asked for before that
        std::weak_ptr<const AwaitedTree> awaited;   // the hosts' hold (await), under m_mutex
        // A parse left part done by a call with an end (kept unfilled), with
        // what fill() was given for it.
        std::unique_ptr<FileParse> parsing;
        std::shared_ptr<TreeAccount> parsing_account;
        Stamp parsing_stamp;
        std::uint64_t parsing_content = 0;
        std::int64_t parsing_read_at = 0;
        std::uint64_t parsing_asked_by = 0;
    };
    // The identity of the folder a path leads to; false when it is none.
    static bool folder_id(const std::string& path, std::uint64_t& out);
    // The entry of `path`, noted as asked for now.
    std::shared_ptr<Entry> entry_of(const std::string& path);
    // Brings the entry up to the file `path`, open as `file` with the stamp
    // `stamp`, reading it through `file` (the entry's mutex held).
    void refresh(Entry& e, const std::string& path, const ScriptFile& file, const Stamp& stamp,
                 FileWork* work, FileParse::Until* until);
    // Whether the entry's parse left part done parses the file `file` with
    // the stamp `stamp`: the same stamp, settled when its text was read or
    // that text read again.
    static bool parsing_current(Entry& e, const std::string& path, const ScriptFile& file,
                                const Stamp& stamp);
    // Whether the entry holds the file with this stamp, with no need to
    // read it again.
    static bool current(const Entry& e, const Stamp& stamp);
    // The entry's tree, or its parse error thrown.
    static NodePtr result(const Entry& e);
    // The system time, in the unit of the stamps' times.
    static std::int64_t now();
    // Whether a write after `read_at` must change the stamp's times: they
    // were past their clock's tick by then.
    static bool settled(const Stamp& s, std::int64_t read_at);
    // Any tree may be let go for room (make_room).
    static constexpr std::uint64_t kAnyAsk = ~std::uint64_t{0};
    // Parses text into the entry (the entry's mutex held), finding room
    // among the trees last asked for by `asked_by` (make_room).
    void fill(Entry& e, const std::string& path, std::string text, std::uint64_t content,
              const Stamp& stamp, std::int64_t read_at, FileWork* work, std::uint64_t asked_by,
              FileParse::Until* until);
    // Goes on with the entry's parse (the entry's mutex held), until `until`
    // (null: to its end); the entry is filled once it ends.
    void parse_on(Entry& e, const std::string& path, FileWork* work, FileParse::Until* until);
    // Lets go of the entry's parse left part done: at once, or with
    // `until` (a call with an end) over this and the next such calls.
    void drop_parse(Entry& e, FileParse::Until* until = nullptr);
    // Lets go of the parses dropped with an end, until `until`: whether it
    // was reached first.
    bool let_go_dropped(FileParse::Until& until);
    // The same when there are any: whether `until` was reached first (the
    // call gives no more time to parses then).
    bool let_go_first(FileParse::Until& until);
    // Goes on with the parse under way of another file than `e`'s until
    // `until`: whether `e`'s own must wait (that one goes on, or another
    // thread has it).
    bool other_parse_first(const Entry& e, FileParse::Until& until);
    // Whether `bytes` more fit within kMaxParsedFilesBytes, once the trees
    // of other entries that no one else holds are let go as needed (`own`,
    // whose mutex the caller holds, is not looked at; null: none), only
    // those last asked for by the ask `asked_by` (m_asks) among them.
    bool make_room(std::int64_t bytes, const Entry* own, std::uint64_t asked_by = kAnyAsk);

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, std::shared_ptr<Entry>> m_entries;
    std::uint64_t m_parses = 0;
    std::uint64_t m_asks = 0;
    // The file whose parse with an end is under way (other_parse_first).
    std::shared_ptr<Entry> m_stepping;
    std::string m_stepping_path;
    // The parses dropped with an end, being let go of (drop_parse).
    mutable std::mutex m_dropped_mutex;
    std::vector<std::unique_ptr<FileParse>> m_dropped;
};

// Reads a whole file of at most `max_bytes`; throws file_not_found_error
// when it cannot and eval_error when it is larger.
std::string read_file(const std::string& path, std::uintmax_t max_bytes = kMaxScriptFileBytes);

// The error for a script file whose tree finds no room within
// kMaxParsedFilesBytes (FileCache::tree_bound()).
exception::budget_error parsed_files_full(const std::string& path, std::int64_t tree_bytes);

// The error for a script file over kMaxScriptFileBytes.
exception::eval_error file_too_large(const std::string& path, std::uintmax_t size);

} // namespace chai
