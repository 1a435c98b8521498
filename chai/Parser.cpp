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

} // namespace chai
