#include "chai/Parser.h"

#include "chai/ParserImpl.h"

namespace chai {

NodePtr parse(std::string_view text, const std::string& filename) {
    auto file = std::make_shared<const std::string>(filename);
    detail::Parser p(TokenStream(text, filename), file);
    return p.file_body();
}

} // namespace chai
