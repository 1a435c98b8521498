// kestrin-scriptdoc: writes the function list of the scripting reference
// into docs/scripting.md (or the file given) from the registration tables,
// and fails when the notes and the tables disagree.
//
//     build/kestrin-scriptdoc docs/scripting.md
#include "entities/ScriptReference.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "docs/scripting.md";
    const std::vector<std::string> problems = ScriptReferenceProblems();
    for (const std::string& problem : problems)
        std::cerr << "kestrin-scriptdoc: " << problem << "\n";
    if (!problems.empty())
        return 1;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "kestrin-scriptdoc: cannot read " << path << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    const std::string updated = WithReference(text.str(), ScriptFunctionReference());
    if (updated.empty()) {
        std::cerr << "kestrin-scriptdoc: " << path << " lacks the function list markers\n";
        return 1;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << updated;
    return out ? 0 : 1;
}
