#include "chai/Parser.h"

#include "chai/Core.h"
#include "chai/ParserImpl.h"

namespace chai {

namespace {
void hash_names(Node& n) {
    n.hash = name_hash(n.text);
    for (auto& k : n.kids)
        if (k)
            hash_names(*k);
}
} // namespace

NodePtr parse(std::string_view text, const std::string& filename) {
    auto file = std::make_shared<const std::string>(filename);
    detail::Parser p(lex(text, filename), file);
    NodePtr root = p.file_body();
    hash_names(*root);
    return root;
}

} // namespace chai
