#pragma once
// The example scripts of the scripting reference (docs/scripting.md), as its
// markers give them, for the tests that run them: in the simulated game
// (tests/entities/) and in the script checker (tests/app/).
//
//   <!-- example: NAME (KIND) -->        then a chai block: a working script,
//                                        shipped as Kestrin/scripts/NAME.chai
//   <!-- error example: FILE (KIND) -->  then a chai block (none: the file does
//                                        not exist) and the log's entry for it
//                                        in a text block
//
// KIND is "object", "ped" or "light". Needs KESTRIN_SOURCE_DIR.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace reference_examples {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string ReadDocument() {
    return ReadFile(std::filesystem::path(KESTRIN_SOURCE_DIR) / "docs" / "scripting.md");
}

// The folder the package ships the examples in.
inline std::filesystem::path ShippedScripts() {
    return std::filesystem::path(KESTRIN_SOURCE_DIR) / "package" / "Kestrin" / "scripts";
}

// The text of the fenced block whose fence starts at `at`; `end` is set to
// its closing fence.
inline std::string Block(const std::string& document, std::size_t at, std::size_t& end) {
    const auto open = document.find('\n', at) + 1;
    end = document.find("```", open);
    return end == std::string::npos ? std::string() : document.substr(open, end - open);
}

// A marker "TAG NAME (KIND)" at `at`: its name and kind; `end` is set to
// the kind's closing parenthesis.
struct Marker {
    std::string name;
    std::string kind;
    std::size_t end = 0;
};

inline Marker MarkerAt(const std::string& document, std::size_t at, const std::string& tag) {
    Marker m;
    const auto name = at + tag.size();
    const auto kind = document.find(" (", name);
    m.end = document.find(")", kind);
    m.name = document.substr(name, kind - name);
    m.kind = document.substr(kind + 2, m.end - kind - 2);
    return m;
}

struct Example {
    std::string name;
    std::string kind;
    std::string code;
};

// The working examples, in the reference's order.
inline std::vector<Example> Examples(const std::string& document) {
    std::vector<Example> out;
    const std::string tag = "<!-- example: ";
    for (auto at = document.find(tag); at != std::string::npos; at = document.find(tag, at + 1)) {
        const Marker marker = MarkerAt(document, at, tag);
        Example example{marker.name, marker.kind, {}};
        const auto fence = document.find("```chai\n", marker.end);
        std::size_t end = 0;
        if (fence != std::string::npos)
            example.code = Block(document, fence, end);
        out.push_back(example);
    }
    return out;
}

struct ErrorExample {
    std::string file;
    std::string kind;
    std::optional<std::string> script;
    std::string entry;
};

// The failure examples, in the reference's order.
inline std::vector<ErrorExample> ErrorExamples(const std::string& document) {
    std::vector<ErrorExample> out;
    const std::string tag = "<!-- error example: ";
    for (auto at = document.find(tag); at != std::string::npos; at = document.find(tag, at + 1)) {
        const Marker marker = MarkerAt(document, at, tag);
        ErrorExample example{marker.name, marker.kind, std::nullopt, {}};
        auto fence = document.find("```", marker.end);
        std::size_t end = 0;
        if (document.compare(fence, 8, "```chai\n") == 0) {
            example.script = Block(document, fence, end);
            fence = document.find("```", end + 3);
        }
        example.entry = Block(document, fence, end);
        out.push_back(example);
    }
    return out;
}

} // namespace reference_examples
