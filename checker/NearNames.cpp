#include "checker/NearNames.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

// The most names a note gives.
constexpr std::size_t kMaxNamesShown = 8;

// How many single letters must change, go or come to make one name the
// other.
std::size_t Distance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0u : 1u)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// "INTRO: a, b, c" and a newline, the names nearest to `name` first.
std::string NearestFirst(const std::string& intro, const std::string& name,
                         const std::set<std::string>& all) {
    std::vector<std::pair<std::size_t, std::string>> near;
    for (const std::string& other : all)
        near.emplace_back(Distance(name, other), other);
    std::sort(near.begin(), near.end());
    std::string text = intro + ":";
    for (std::size_t i = 0; i < near.size() && i < kMaxNamesShown; ++i)
        text += (i == 0 ? " " : ", ") + near[i].second;
    return text + (near.size() > kMaxNamesShown ? ", ...\n" : "\n");
}

} // namespace

std::string AttributesNote(const std::string& name, const KnownCalls& known) {
    const std::set<std::string>& all = known.ScriptAttributes();
    if (all.empty())
        return "no class of the script declares an attribute and no line sets one\n";
    return NearestFirst("the attributes the script's classes declare and its lines set", name, all);
}

std::string MethodsNote(const std::string& name, const KnownCalls& known) {
    const std::set<std::string>& all = known.ScriptMethods();
    if (all.empty())
        return {};
    return NearestFirst("the methods the script's classes define", name, all);
}
