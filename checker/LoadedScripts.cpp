#include "checker/LoadedScripts.h"

#include "chai/Errors.h"
#include "chai/Limits.h"
#include "host/Log.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace {

// The most files a script's loads are followed through; past that the
// names they make count as unknown.
constexpr std::size_t kMaxLoadedFiles = 64;

} // namespace

std::optional<LoadedScripts> ReadLoadedScripts(const std::string& file) {
    LoadedScripts out;
    try {
        out.files.push_back({file, chai::script_file_names(file)});
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::set<std::string> seen{file};
    for (std::size_t next = 0; next < out.files.size(); ++next) {
        out.unknown_names = out.unknown_names || out.files[next].names.makes_unknown_names;
        // Copied: the list grows below.
        const std::vector<std::string> loads = out.files[next].names.loaded;
        for (const std::string& loaded : loads) {
            if (!seen.insert(loaded).second)
                continue;
            if (seen.size() > kMaxLoadedFiles) {
                out.unknown_names = true;
                return out;
            }
            try {
                out.files.push_back({loaded, chai::script_file_names(loaded)});
            } catch (const chai::exception::eval_error& e) {
                if (out.refused.empty())
                    out.refused = AsLogged(e.pretty_print());
            } catch (const std::exception&) {
                out.unknown_names = true;
            }
        }
    }
    return out;
}

std::optional<std::string> ReadScriptText(const std::string& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > chai::kMaxScriptFileBytes)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // One byte past the size looked at: a file that grew past the bound
    // since is refused too.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > size)
        return std::nullopt;
    return text;
}
