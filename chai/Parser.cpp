#include "chai/Parser.h"

#include "chai/ParserImpl.h"
#include "chai/Shapes.h"
#include "chai/Slots.h"

namespace chai {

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
        watch->made(count.nodes % kParseWatchNodes, count.heap.live);
    if (tree_bytes)
        *tree_bytes = count.heap.live;
    return root;
}

} // namespace chai
