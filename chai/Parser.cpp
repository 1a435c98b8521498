#include "chai/Parser.h"

#include "chai/ParserImpl.h"
#include "chai/Shapes.h"
#include "chai/Slots.h"

namespace chai {

NodePtr parse(std::string_view text, const std::string& filename) {
    auto file = std::make_shared<const std::string>(filename);
    // What the parse allocates is counted from here on (by the run's
    // counter around it too, when there is one).
    detail::ParseCount count;
    HeapScope counted(&count.heap);
    detail::Parser p(TokenStream(text, filename), file, count);
    auto root = p.file_body();
    resolve_slots(*root);
    mark_shapes(*root);
    return root;
}

} // namespace chai
