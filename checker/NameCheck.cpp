#include "checker/NameCheck.h"

#include "chai/Errors.h"
#include "chai/ScriptNames.h"
#include "host/Log.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace {

// The most files a script's loads are followed through; past that the
// names they make count as unknown.
constexpr std::size_t kMaxLoadedFiles = 64;

std::optional<chai::ScriptNames> NamesOf(const std::string& file) {
    const std::optional<std::string> text = ReadScriptText(file);
    if (!text)
        return std::nullopt;
    try {
        return chai::script_names(*text, file);
    } catch (const chai::exception::eval_error&) {
        return std::nullopt;
    }
}

// Adds the names the files `names` loads make (and theirs, each file once):
// false when one cannot be read, parsed or followed.
bool AddLoadedNames(chai::ScriptNames& names) {
    std::set<std::string> seen;
    std::vector<std::string> todo = names.loaded;
    while (!todo.empty()) {
        const std::string file = todo.back();
        todo.pop_back();
        if (!seen.insert(file).second)
            continue;
        if (seen.size() > kMaxLoadedFiles)
            return false;
        const std::optional<chai::ScriptNames> loaded = NamesOf(file);
        if (!loaded || loaded->makes_unknown_names)
            return false;
        names.made.insert(loaded->made.begin(), loaded->made.end());
        todo.insert(todo.end(), loaded->loaded.begin(), loaded->loaded.end());
    }
    return true;
}

} // namespace

std::optional<std::string> ReadScriptText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

NameCheck CheckNames(const std::string& file, const std::set<std::string>& known,
                     const CheckedKind& kind) {
    std::optional<chai::ScriptNames> names = NamesOf(file);
    if (!names)
        return {};
    const std::string shown = AsLogged(file);
    if (names->makes_unknown_names || !AddLoadedNames(*names))
        return {shown +
                    ": calls not looked at before the runs: the script makes names with eval, " +
                    "or loads a file that is named as it runs or cannot be read\n",
                0};
    const bool anyMethod = names->made.count("method_missing") != 0;
    std::vector<chai::NameCall> missing;
    for (const chai::NameCall& call : names->calls)
        if (!known.count(call.name) && !names->made.count(call.name) && !(call.method && anyMethod))
            missing.push_back(call);
    std::stable_sort(missing.begin(), missing.end(), [](const auto& a, const auto& b) {
        return std::pair(a.where.line, a.where.column) < std::pair(b.where.line, b.where.column);
    });
    NameCheck check;
    for (const chai::NameCall& call : missing) {
        check.report += "Error: \"Can not find object: " + call.name + "\" in '" + shown +
                        "' at (" + std::to_string(call.where.line) + ", " +
                        std::to_string(call.where.column) + ")\n" +
                        MissingNameNote(call.name, kind);
        ++check.missing;
    }
    return check;
}
