#include "chai/Parser.h"

#include "chai/ParserImpl.h"
#include "chai/Shapes.h"
#include "chai/Slots.h"

namespace chai {

NodePtr parse(std::string_view text, const std::string& filename) {
    auto file = std::make_shared<const std::string>(filename);
    detail::Parser p(TokenStream(text, filename), file);
    auto root = p.file_body();
    resolve_slots(*root);
    mark_shapes(*root);
    return root;
}

} // namespace chai
