#include "chai/Parser.h"

#include "chai/ParserImpl.h"
#include "chai/Shapes.h"
#include "chai/Slots.h"

namespace chai {

namespace detail {

std::int64_t parse_bytes(ParseCount& count) {
    settle_pool_blocks();
    return count.heap.live;
}

void tell_watch(ParseCount& count, std::size_t nodes) {
    const std::int64_t bytes = parse_bytes(count);
    // The watch's own work (a run's look at its bounds, the trees of other
    // files let go to make room) is counted outside the parse, where it
    // belongs: what it frees was never the parse's.
    HeapCounter* const parsing = thread_heap();
    set_thread_heap(count.heap.outer);
    try {
        count.watch->made(nodes, bytes);
    } catch (...) {
        set_thread_heap(parsing);
        throw;
    }
    set_thread_heap(parsing);
}

} // namespace detail

NodePtr parse(std::string_view text, const std::string& filename) {
    return parse(text, std::make_shared<const std::string>(filename), nullptr);
}

NodePtr parse(std::string_view text, std::shared_ptr<const std::string> file, ParseWatch* watch,
              std::int64_t* tree_bytes, TreeAccount* tree) {
    // What the parse allocates is counted from here on (by the run's
    // counter around it too, when there is one).
    detail::ParseCount count;
    count.watch = watch;
    count.tree = tree;
    HeapScope counted(&count.heap);
    NodePtr root;
    {
        detail::Parser p(TokenStream(text, *file), file, count);
        auto body = p.file_body();
        resolve_slots(*body);
        mark_shapes(*body);
        root = std::move(body);
    }
    if (watch)
        detail::tell_watch(count, count.nodes % kParseWatchNodes);
    if (tree_bytes)
        *tree_bytes = detail::parse_bytes(count);
    return root;
}

struct FileParse::State {
    std::string text;
    std::shared_ptr<const std::string> file;
    detail::ParseCount count;
    // Made at the first call, inside the parse's count.
    std::unique_ptr<detail::Parser> parser;
    detail::Build root;
    // The tree's own passes, done on each top-level statement once parsed.
    TopLevelSlots slots;
    std::vector<Node*> shapes_todo;
    bool read_whole = false;
};

FileParse::FileParse(std::string text, std::shared_ptr<const std::string> file, TreeAccount* tree)
    : m(std::make_unique<State>()) {
    m->text = std::move(text);
    m->file = std::move(file);
    m->count.tree = tree;
}

FileParse::~FileParse() {
    // What it made goes inside its own count.
    HeapScope counted(&m->count.heap);
    m->root = nullptr;
    m->parser = nullptr;
}

NodePtr FileParse::parse_on(ParseWatch* watch, Until* until, std::int64_t* tree_bytes) {
    State& s = *m;
    // The watch is this call's: none is kept past it.
    struct Watching {
        detail::ParseCount& count;
        ~Watching() { count.watch = nullptr; }
    } watching{s.count};
    s.count.watch = watch;
    HeapScope counted(&s.count.heap);
    if (!s.parser && !s.read_whole) {
        s.parser = std::make_unique<detail::Parser>(TokenStream(s.text, *s.file), s.file, s.count);
        s.root = s.parser->file_root();
    }
    while (!s.read_whole) {
        if (!s.parser->file_statement(s.root)) {
            s.read_whole = true;
            s.parser = nullptr;
            break;
        }
        // The passes parse() makes over the whole tree, made on the
        // statement (marks within a statement depend on it and those
        // before it only), so that none is left for the end.
        if (const NodePtr& made = s.root->kids.back()) {
            s.slots.statement(unfinished(made));
            mark_shapes(unfinished(made), s.shapes_todo);
        }
        if (until && until->reached())
            return nullptr;
    }
    // Told while the tree is still its own: a watch that stops it here
    // leaves it to be let go of as any part made.
    if (watch)
        detail::tell_watch(s.count, s.count.nodes % kParseWatchNodes);
    if (tree_bytes)
        *tree_bytes = detail::parse_bytes(s.count);
    return std::move(s.root);
}

bool FileParse::let_go(Until* until) {
    State& s = *m;
    HeapScope counted(&s.count.heap);
    s.parser = nullptr;
    while (s.root && !s.root->kids.empty()) {
        if (until && until->reached())
            return false;
        s.root->kids.pop_back();
    }
    s.root = nullptr;
    return true;
}

void FileParse::take_back(NodePtr tree) {
    m->root = std::const_pointer_cast<Node>(std::move(tree));
}

bool FileParse::holds_part() const {
    return m->root != nullptr;
}

std::int64_t FileParse::bytes() const {
    return detail::parse_bytes(m->count);
}

} // namespace chai
