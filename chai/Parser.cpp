#include "chai/Parser.h"

#include "chai/Core.h"
#include "chai/ParserImpl.h"

#include <utility>
#include <vector>

namespace chai {

namespace {
// Syntax trees deeper than this are refused: walking them would take more
// native stack than evaluation may use.
constexpr size_t kMaxTreeDepth = 1000;

// Hashes the names of the tree and checks its depth, without recursion.
void hash_names(Node& root) {
    std::vector<std::pair<Node*, size_t>> todo{{&root, 1}};
    while (!todo.empty()) {
        auto [n, depth] = todo.back();
        todo.pop_back();
        if (depth > kMaxTreeDepth)
            throw exception::eval_error("Script nested too deeply", root.file ? *root.file : "",
                                        n->pos);
        n->hash = name_hash(n->text);
        for (auto& k : n->kids)
            if (k)
                todo.emplace_back(k.get(), depth + 1);
    }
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
