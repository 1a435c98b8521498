#include "catalogues/ObjectModels.h"

namespace {

// Raises "a" to "z" only: the search must not depend on the C locale, and bytes
// outside plain ASCII letters are compared as they were typed.
void RaiseAsciiLetters(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
}

} // namespace

std::vector<std::string> SearchObjectModels(std::string query) {
    RaiseAsciiLetters(query);
    std::vector<std::string> hits;
    for (std::string_view name : ObjectModelCatalogue) {
        if (name.find(query) != std::string_view::npos)
            hits.emplace_back(name);
    }
    return hits;
}
