#include "chai/FileCache.h"

#include "chai/Interpreter.h"
#include "chai/KeptTrees.h"
#include "chai/Limits.h"
#include "chai/Parser.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#include <time.h>
#endif

namespace chai {

exception::eval_error file_too_large(const std::string& path, std::uintmax_t size) {
    return exception::eval_error("Script file too large (" + std::to_string(size) +
                                     " bytes, at most " + std::to_string(kMaxScriptFileBytes) + ")",
                                 path, FilePosition{1, 1});
}

exception::budget_error parsed_files_full(const std::string& path, std::int64_t tree_bytes) {
    return exception::budget_error("Parsed script files past their bound (" +
                                       std::to_string(FileCache::tree_bound()) +
                                       " bytes of syntax trees together; this file's holds " +
                                       std::to_string(tree_bytes) + " or more)",
                                   path, FilePosition{1, 1});
}

std::string read_file(const std::string& path, std::uintmax_t max_bytes) {
    ScriptFile file = ScriptFile::open(path);
    if (!file.is_open())
        throw exception::file_not_found_error(path);
    return file.read(path, max_bytes);
}

RunFileWork::RunFileWork() : m_run(MemoryScope::current()) {}

void RunFileWork::reading(std::uintmax_t bytes) {
    if (m_run && m_run->run)
        m_run->run->charge(1 + bytes / kFileBytesPerStep);
}

void RunFileWork::parsing(std::size_t nodes) {
    if (m_run && m_run->run) {
        m_run->run->note(nodes * kStepsPerSyntaxNode);
        m_run->run->poll(nullptr);
    }
}

bool FileCache::folder_id(const std::string& path, std::uint64_t& out) {
#ifdef _WIN32
    HANDLE h = CreateFileW(system_path(path).c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    // Queries that answer from the open folder alone (see stamp_by_handle
    // in ScriptFile.cpp): its index on its volume.
    FILE_BASIC_INFO basic{};
    const bool ok =
        GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic) && file_index(h, out);
    CloseHandle(h);
    if (!ok || (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return false;
#else
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    out = static_cast<std::uint64_t>(st.st_ino) ^ (static_cast<std::uint64_t>(st.st_dev) << 40);
#endif
    return out != 0;
}

namespace {

// File times and the system clock in one unit: nanoseconds on POSIX
// systems, 100 ns steps on Windows.
#ifdef _WIN32
constexpr std::int64_t kTicksPerSecond = 10'000'000;
#else
constexpr std::int64_t kTicksPerSecond = 1'000'000'000;
#endif
// How long after a time stamped on a file another write may still get the
// same stamp: file systems take modification times from a coarse clock
// (FAT's steps are 2 s); change times are finer (a few ms at most).
constexpr std::int64_t kModifiedTick = 3 * kTicksPerSecond;
constexpr std::int64_t kChangedTick = kTicksPerSecond / 10;

// Held while a tree is found room for, so that two parses cannot both
// take the last of it.
std::mutex g_room;

// The entry whose mutex the calling thread holds while it goes on with
// another file's parse (other_parse_first): not looked at for room either.
thread_local const void* t_helping = nullptr;

// Whether some node of the tree is held from outside it (an engine running
// it, a function it defined): letting go of the tree would not free it.
bool held_elsewhere(const NodePtr& root) {
    if (root.use_count() > 1)
        return true;
    std::vector<const Node*> todo{root.get()};
    while (!todo.empty()) {
        const Node* n = todo.back();
        todo.pop_back();
        for (const NodePtr& kid : n->kids) {
            if (!kid)
                continue;
            if (kid.use_count() > 1)
                return true;
            todo.push_back(kid.get());
        }
    }
    return false;
}

// Follows a parse for its caller: tells the caller's FileWork (none: no
// one) of the nodes made.
class WorkWatch : public ParseWatch {
public:
    explicit WorkWatch(FileWork* work) : m_work(work) {}
    void made(std::size_t nodes, std::int64_t) override {
        if (m_work)
            m_work->parsing(nodes);
    }

private:
    FileWork* m_work;
};

// Follows the parse of a file: tells the caller's FileWork of the nodes
// made, and stops a tree that grows past the room left for it.
class FillWatch final : public WorkWatch {
public:
    FillWatch(FileWork* work, const std::string& path, std::function<bool(std::int64_t)> room)
        : WorkWatch(work), m_path(path), m_room(std::move(room)) {}
    void made(std::size_t nodes, std::int64_t bytes) override {
        WorkWatch::made(nodes, bytes);
        if (bytes > m_fits && !m_room(bytes)) {
            stopped_at = bytes;
            throw parsed_files_full(m_path, bytes);
        }
        m_fits = std::max(m_fits, bytes);
    }
    std::int64_t stopped_at = 0; // the bytes it held when stopped for want of room

private:
    const std::string& m_path;
    std::function<bool(std::int64_t)> m_room;
    std::int64_t m_fits = 0; // found room for so far
};

std::uint64_t content_hash(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h ^ text.size();
}

} // namespace

std::int64_t FileCache::now() {
#ifdef _WIN32
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) |
                                     ft.dwLowDateTime);
#else
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * kTicksPerSecond + ts.tv_nsec;
#endif
}

bool FileCache::settled(const Stamp& s, std::int64_t read_at) {
    // A change time kept finer than whole seconds moves at every write,
    // whatever the modification time's tick: that coarse tick (FAT's, where
    // the change time is the modification time or none) is waited for only
    // where the change time falls on whole seconds.
    const bool fine_change_time = s.ctime % kTicksPerSecond != 0;
    return read_at - s.ctime >= kChangedTick &&
           (fine_change_time || read_at - s.mtime >= kModifiedTick);
}

namespace {
// Never destroyed at the program's exit: engines of static lifetime (and
// their tasks) may still ask for files then. Only a library's unload lets
// it go (end_process), after every engine.
std::atomic<FileCache*> g_process_cache{nullptr};
std::mutex g_process_cache_lock;
} // namespace

FileCache& FileCache::process() {
    if (FileCache* cache = g_process_cache.load(std::memory_order_acquire)) [[likely]]
        return *cache;
    std::lock_guard lock(g_process_cache_lock);
    FileCache* cache = g_process_cache.load(std::memory_order_relaxed);
    if (!cache) {
        cache = new FileCache;
        g_process_cache.store(cache, std::memory_order_release);
    }
    return *cache;
}

void FileCache::end_process() noexcept {
    std::lock_guard lock(g_process_cache_lock);
    FileCache* cache = g_process_cache.load(std::memory_order_relaxed);
    if (!cache)
        return;
    std::unique_lock busy(cache->m_mutex, std::try_to_lock);
    if (!busy)
        return;
    busy.unlock();
    g_process_cache.store(nullptr, std::memory_order_relaxed);
    delete cache;
}

std::uint64_t FileCache::parses() const {
    std::lock_guard lock(m_mutex);
    return m_parses;
}

std::int64_t FileCache::tree_bytes() {
    return process_tree_bytes();
}

void FileCache::let_go_over_bound() {
    FileCache& cache = process();
    std::lock_guard room(g_room);
    cache.make_room(0, nullptr);
}

namespace {
std::atomic<std::int64_t> g_tree_bound{0};
} // namespace

void FileCache::set_tree_bound(std::int64_t bytes) {
    g_tree_bound.store(bytes, std::memory_order_relaxed);
}

std::int64_t FileCache::tree_bound() {
    const std::int64_t set = g_tree_bound.load(std::memory_order_relaxed);
    return set > 0 ? set : static_cast<std::int64_t>(kMaxParsedFilesBytes);
}

namespace {
std::atomic<std::int64_t> g_look_interval{std::chrono::nanoseconds(kFileLookInterval).count()};
std::atomic<const RunClock*> g_look_clock{nullptr};

std::chrono::nanoseconds look_now() {
    const RunClock* clock = g_look_clock.load(std::memory_order_acquire);
    return (clock != nullptr ? *clock : steady_run_clock()).now();
}
} // namespace

void set_file_look_interval(std::chrono::nanoseconds interval) {
    g_look_interval.store(std::max<std::int64_t>(interval.count(), 0), std::memory_order_relaxed);
}

std::chrono::nanoseconds file_look_interval() {
    return std::chrono::nanoseconds(g_look_interval.load(std::memory_order_relaxed));
}

void set_file_look_clock(const RunClock* clock) {
    g_look_clock.store(clock, std::memory_order_release);
}

bool FileCache::make_room(std::int64_t bytes, const Entry* own, std::uint64_t asked_by) {
    const std::int64_t bound = tree_bound();
    if (tree_bytes() + bytes <= bound)
        return true;
    // The others, the least recently asked for first (the times read once:
    // other threads may ask meanwhile).
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Entry>>> others;
    {
        std::lock_guard lock(m_mutex);
        for (auto& [path, e] : m_entries) {
            const std::uint64_t asked = e->asked.load(std::memory_order_relaxed);
            // A tree a host waits for stays but for a refused file asked
            // for again, when its file has not been asked for since.
            if (e.get() != own && e.get() != t_helping && asked <= asked_by &&
                (asked_by != kAnyAsk || e->awaited.expired()))
                others.emplace_back(asked, e);
        }
    }
    std::sort(others.begin(), others.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [asked, e] : others) {
        // One being read or parsed by another thread is in use.
        std::unique_lock lock(e->mutex, std::try_to_lock);
        if (!lock.owns_lock() || !e->filled || !e->ast || held_elsewhere(e->ast))
            continue;
        e->filled = false; // read and parsed again when next asked for
        NodePtr gone = std::move(e->ast);
        {
            // The tree was never the calling thread's (a run's, a parse's):
            // its going lowers none of its counters.
            HeapPause uncounted;
            gone = nullptr;
        }
        if (tree_bytes() + bytes <= bound)
            return true;
    }
    return false;
}

TreeAwait FileCache::await(const std::string& path) {
    std::lock_guard lock(m_mutex);
    auto& e = m_entries[path];
    if (!e)
        e = std::make_shared<Entry>();
    if (TreeAwait held = e->awaited.lock())
        return held;
    auto made = std::make_shared<const AwaitedTree>();
    e->awaited = made;
    return made;
}

std::shared_ptr<FileCache::Entry> FileCache::entry_of(const std::string& path) {
    std::lock_guard lock(m_mutex);
    auto& e = m_entries[path];
    if (!e)
        e = std::make_shared<Entry>();
    e->asked_before.store(e->asked.load(std::memory_order_relaxed), std::memory_order_relaxed);
    e->asked.store(++m_asks, std::memory_order_relaxed);
    return e;
}

NodePtr FileCache::result(const Entry& e) {
    if (e.error)
        throw *e.error;
    return e.ast;
}

bool FileCache::current(const Entry& e, const Stamp& stamp) {
    return e.filled && e.stamp == stamp && settled(stamp, e.read_at);
}

NodePtr FileCache::get(const std::string& path, FileWork* work) {
    return get(path, FileRoot{}, {}, work);
}

namespace {
// What stands for the root's folder of a file looked at with no root.
constexpr std::uint64_t kAnywhere = 1;
} // namespace

NodePtr FileCache::get(const std::string& path, const FileRoot& root, const std::string& shown,
                       FileWork* work, FileParse::Until* until) {
    if (has_control_character(path))
        throw exception::file_name_error(path);
    const bool bounded = root.bounded();
    std::shared_ptr<Entry> entry = entry_of(path);
    const std::chrono::nanoseconds interval = file_look_interval();
    const std::chrono::nanoseconds looking_at = look_now();
    if (interval.count() > 0) {
        // Found (inside its root) and settled at the last looks, taken a
        // moment ago: not looked at again yet.
        std::lock_guard lock(entry->mutex);
        if (entry->quick && entry->filled && entry->inside != 0 &&
            entry->inside_of == root.folder && looking_at >= entry->quick_at &&
            looking_at - entry->quick_at < interval && current(*entry, entry->stamp))
            return result(*entry);
    }
    // A first look by name alone: the file (and the root's folder) just as
    // they were when the file was last found (inside), its text settled,
    // it is the same file with the same text (QuickLook, ScriptFile.h).
    QuickLook quick_file;
    QuickLook quick_root;
    const bool quick =
        quick_look(path, quick_file) && (!bounded || quick_look(root.folder, quick_root));
    std::lock_guard lock(entry->mutex);
    // Found (inside) now: the first looks taken before are what tell it
    // unchanged next time.
    const auto found_inside = [&] {
        entry->quick = quick;
        entry->quick_file = quick_file;
        entry->quick_root = quick_root;
        entry->quick_at = looking_at;
        return result(*entry);
    };
    if (quick && entry->quick && entry->filled && entry->inside != 0 &&
        entry->inside_of == root.folder && entry->quick_file == quick_file &&
        entry->quick_root == quick_root) {
        if (current(*entry, entry->stamp)) {
            entry->quick_at = looking_at;
            return result(*entry);
        }
        // Still within its times' tick: its text is read again through the
        // file opened, as long as that is the very file found before.
        ScriptFile file = ScriptFile::open(path);
        Stamp held;
        if (file.stamp(held) && held == entry->stamp) {
            refresh(*entry, path, file, held, work, until);
            return found_inside();
        }
    }
    entry->quick = false;
    Stamp seen;
    std::uint64_t root_id = kAnywhere;
    const bool looked = stamp_of(path, seen) && (!bounded || folder_id(root.folder, root_id));
    if (!looked && !bounded) {
        entry->inside = 0;
        throw exception::file_not_found_error(path);
    }
    if (looked && entry->filled && entry->inside == root_id && entry->inside_of == root.folder &&
        entry->stamp == seen) {
        // The same file as before (found inside the same folder).
        if (current(*entry, seen))
            return found_inside();
        // Its text is read again from the file opened, as long as that is
        // still the one found before.
        ScriptFile file = ScriptFile::open(path);
        Stamp held;
        if (file.stamp(held) && held == seen) {
            refresh(*entry, path, file, held, work, until);
            return found_inside();
        }
    }
    // Opened where it really lies, and read from there once the opened
    // file is known to be inside.
    entry->inside = 0;
    ScriptFile file = open_confined(root, path, shown.empty() ? path : shown);
    Stamp stamp;
    if (!file.stamp(stamp))
        throw exception::file_not_found_error(path);
    refresh(*entry, path, file, stamp, work, until);
    if (!looked)
        return result(*entry);
    entry->inside_of = root.folder;
    entry->inside = root_id;
    return found_inside();
}

void FileCache::refresh(Entry& e, const std::string& path, const ScriptFile& file,
                        const Stamp& stamp, FileWork* work, FileParse::Until* until) {
    if (stamp.size > kMaxScriptFileBytes)
        throw file_too_large(path, stamp.size);
    if (current(e, stamp))
        return;
    if (e.parsing) {
        // A parse left part done goes on while the file is unchanged; a
        // file changed since starts afresh.
        if (parsing_current(e, path, file, stamp)) {
            if (until && let_go_first(*until))
                return;
            parse_on(e, path, work, until);
            return;
        }
        drop_parse(e, until);
    }
    // Refused for want of room and unchanged since: refused again unread
    // while there is still none.
    std::uint64_t asked_by = kAnyAsk;
    if (e.refused && e.refused_stamp == stamp) {
        asked_by = e.asked_before.load(std::memory_order_relaxed);
        std::lock_guard room(g_room);
        if (!make_room(e.tree_bytes, &e, asked_by))
            throw parsed_files_full(path, e.tree_bytes);
    }
    // One parse with an end at a time: the one under way goes first (for
    // a file with no tree yet; one with a tree reads its text first, which
    // may be the same), and the letting go of those stopped before it.
    if (until && !e.filled && (let_go_first(*until) || other_parse_first(e, *until)))
        return;
    if (work)
        work->reading(stamp.size);
    // Taken before the read: a write after it gets a later stamp, unless the
    // stamp was still within its tick then, and the text is read again.
    const std::int64_t read_at = now();
    // The tree belongs to no run: nothing of it counts against the budget
    // of the run that happens to ask first.
    MemoryScope outside_any_run(nullptr);
    std::string text = file.read(path, kMaxScriptFileBytes);
    std::uint64_t content = content_hash(text);
    if (e.filled && e.content == content) {
        e.stamp = stamp; // touched or rewritten alike: the same tree
        e.read_at = read_at;
        return;
    }
    if (until && e.filled) {
        // Changed: its old tree is no longer the file's, and its new one
        // waits its turn as a new file's does.
        e.filled = false;
        e.ast = nullptr;
        e.error = nullptr;
        if (let_go_first(*until) || other_parse_first(e, *until))
            return;
    }
    fill(e, path, std::move(text), content, stamp, read_at, work, asked_by, until);
}

bool FileCache::parsing_current(Entry& e, const std::string& path, const ScriptFile& file,
                                const Stamp& stamp) {
    if (!(e.parsing_stamp == stamp))
        return false;
    if (settled(stamp, e.parsing_read_at))
        return true;
    // Still within its times' tick when it was read: its text tells.
    const std::int64_t read_at = now();
    MemoryScope outside_any_run(nullptr);
    if (content_hash(file.read(path, kMaxScriptFileBytes)) != e.parsing_content)
        return false;
    e.parsing_read_at = read_at;
    return true;
}

bool FileCache::other_parse_first(const Entry& e, FileParse::Until& until) {
    std::shared_ptr<Entry> other;
    std::string path;
    {
        std::lock_guard lock(m_mutex);
        other = m_stepping;
        path = m_stepping_path;
    }
    if (!other || other.get() == &e)
        return false;
    // Another thread at it: it goes on there.
    std::unique_lock lock(other->mutex, std::try_to_lock);
    if (!lock.owns_lock())
        return true;
    if (other->parsing) {
        struct Helping {
            const void* saved = t_helping;
            explicit Helping(const Entry& own) { t_helping = &own; }
            ~Helping() { t_helping = saved; }
        } helping{e};
        try {
            parse_on(*other, path, nullptr, &until);
        } catch (...) {
            // Its end is the other file's, kept for it (refused, or asked
            // for again and parsed then).
        }
        if (other->parsing)
            return true;
        // Done: this file's parse begins if there is time left (and goes
        // past the end by a statement at most, as any does).
        return until.reached();
    }
    return false;
}

void FileCache::drop_parse(Entry& e, FileParse::Until* until) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stepping.get() == &e) {
            m_stepping = nullptr;
            m_stepping_path.clear();
        }
    }
    if (e.parsing_account)
        e.parsing_account->counted(0);
    e.parsing_account = nullptr;
    if (until && e.parsing && e.parsing->holds_part()) {
        // Let go of a statement at a time, beginning with this call.
        {
            std::lock_guard lock(m_dropped_mutex);
            m_dropped.push_back(std::move(e.parsing));
        }
        let_go_dropped(*until);
        return;
    }
    // What it made was never the calling thread's (a run's).
    MemoryScope outside_any_run(nullptr);
    e.parsing = nullptr;
}

bool FileCache::let_go_dropped(FileParse::Until& until) {
    std::lock_guard lock(m_dropped_mutex);
    MemoryScope outside_any_run(nullptr);
    while (!m_dropped.empty()) {
        if (!m_dropped.back()->let_go(&until))
            return true;
        m_dropped.pop_back();
    }
    return false;
}

bool FileCache::let_go_first(FileParse::Until& until) {
    return letting_go() > 0 && let_go_dropped(until);
}

bool FileCache::let_go_stopped(FileParse::Until& until) {
    if (letting_go() > 0)
        let_go_dropped(until);
    return letting_go() == 0;
}

std::size_t FileCache::letting_go() const {
    std::lock_guard lock(m_dropped_mutex);
    return m_dropped.size();
}

void FileCache::fill(Entry& e, const std::string& path, std::string text, std::uint64_t content,
                     const Stamp& stamp, std::int64_t read_at, FileWork* work,
                     std::uint64_t asked_by, FileParse::Until* until) {
    {
        std::lock_guard count(m_mutex);
        ++m_parses;
    }
    e.filled = false;
    e.ast = nullptr;
    e.error = nullptr;
    e.refused = false;
    e.tree_bytes = 0;
    auto account = std::make_shared<TreeAccount>(path);
    e.parsing = std::make_unique<FileParse>(
        std::move(text), std::shared_ptr<const std::string>(account, &account->name),
        account.get());
    e.parsing_account = std::move(account);
    e.parsing_stamp = stamp;
    e.parsing_content = content;
    e.parsing_read_at = read_at;
    e.parsing_asked_by = asked_by;
    parse_on(e, path, work, until);
}

void FileCache::parse_on(Entry& e, const std::string& path, FileWork* work,
                         FileParse::Until* until) {
    MemoryScope outside_any_run(nullptr);
    const std::shared_ptr<TreeAccount> account = e.parsing_account;
    // What it made so far is its own again while it goes on (the room it
    // needs is looked for as it grows).
    account->counted(0);
    const std::uint64_t asked_by = e.parsing_asked_by;
    NodePtr ast;
    std::int64_t bytes = 0;
    // Room is looked for as the tree grows (the trees of others let go of
    // as needed): a tree that cannot fit stops early.
    FillWatch watch(work, path, [&](std::int64_t need) {
        std::lock_guard room(g_room);
        return make_room(need, &e, asked_by);
    });
    const Stamp stamp = e.parsing_stamp;
    try {
        ast = e.parsing->parse_on(&watch, until, &bytes);
    } catch (const exception::budget_error&) {
        drop_parse(e, until);
        if (watch.stopped_at > 0) {
            // Kept unfilled: asked for again unchanged, it is refused
            // unread while there is still no room for what it held.
            e.refused = true;
            e.refused_stamp = stamp;
            e.tree_bytes = watch.stopped_at;
        }
        throw; // stopped by its caller's run, or for want of room: nothing kept
    } catch (const exception::eval_error& err) {
        e.error = std::make_shared<const exception::eval_error>(err);
    } catch (...) {
        drop_parse(e, until);
        throw;
    }
    // Counts `held` bytes of the tree among the trees when they still fit,
    // with the room held: a parse ending meanwhile would otherwise find the
    // same room free and take it too.
    const auto counted_within_bound = [&](std::int64_t held) {
        std::lock_guard room(g_room);
        if (!make_room(held, &e, asked_by))
            return false;
        account->counted(held);
        return true;
    };
    if (!ast && !e.error) {
        // Goes on at the next call: what it holds counts among the trees,
        // as long as there is still room for it (another parse may have
        // ended meanwhile).
        const std::int64_t part = e.parsing->bytes();
        if (!counted_within_bound(part)) {
            drop_parse(e, until);
            e.refused = true;
            e.refused_stamp = stamp;
            e.tree_bytes = part;
            throw parsed_files_full(path, part);
        }
        std::lock_guard lock(m_mutex);
        if (m_stepping.get() != &e) {
            auto it = m_entries.find(path);
            if (it != m_entries.end() && it->second.get() == &e) {
                m_stepping = it->second;
                m_stepping_path = path;
            }
        }
        return;
    }
    e.stamp = stamp;
    e.content = e.parsing_content;
    e.read_at = e.parsing_read_at;
    if (ast) {
        bytes = std::max<std::int64_t>(bytes, 0);
        e.tree_bytes = bytes;
        // Looked for again with the count taken: another parse may have
        // taken the room since the watch's last look.
        if (!counted_within_bound(bytes)) {
            e.refused = true;
            e.refused_stamp = stamp;
            // Let go of as a tree part made is.
            e.parsing->take_back(std::move(ast));
            drop_parse(e, until);
            throw parsed_files_full(path, bytes);
        }
        e.parsing_account = nullptr; // counted: the tree's own from now on
        drop_parse(e, until);
        e.ast = std::move(ast);
    } else {
        drop_parse(e, until);
    }
    e.filled = true;
}

NodePtr parse_in_run(const std::string& text, const std::string& name) {
    RunFileWork work;
    work.reading(text.size());
    WorkWatch watch(&work);
    return parse(text, std::make_shared<const std::string>(name), &watch);
}

} // namespace chai
