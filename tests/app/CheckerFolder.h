#pragma once
// A game folder as a player has it after unpacking the package, with the
// script checker (build/chai/chai) run from there on its scripts, and the
// lines the checker ends a file with. Needs KESTRIN_SOURCE_DIR and
// KESTRIN_CHECKER_PATH.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace checker_folder {

namespace fs = std::filesystem;

struct RunResult {
    int code = -1;
    std::string output; // standard output and error
};

inline RunResult RunShell(const std::string& command) {
    RunResult r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (p == nullptr)
        return r;
    char buf[512];
    while (std::size_t n = fread(buf, 1, sizeof buf, p))
        r.output.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A game folder as a player has it after unpacking the package.
class GameFolder {
public:
    GameFolder()
        : dir_(fs::temp_directory_path() / ("kestrin-checker-" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy(fs::path(KESTRIN_SOURCE_DIR) / "package" / "Kestrin", dir_ / "Kestrin",
                 fs::copy_options::recursive);
    }
    ~GameFolder() { fs::remove_all(dir_); }
    const fs::path& Path() const { return dir_; }
    void WriteScript(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / "Kestrin" / "scripts" / name, std::ios::binary) << text;
    }
    // The checker on a script of the folder, from there.
    RunResult Check(const std::string& options, const std::string& name) const {
        return RunShell("cd '" + dir_.string() + "' && " + KESTRIN_CHECKER_PATH + " " + options +
                        " Kestrin/scripts/" + name);
    }

private:
    fs::path dir_;
};

// The line the checker ends a file with.
inline std::string Passed(const std::string& file, int runs = 2) {
    return "Kestrin/scripts/" + file + ": " + std::to_string(runs) + " of " + std::to_string(runs) +
           (runs == 1 ? " run" : " runs") + " passed\n";
}
inline std::string Failed(const std::string& file, int run, int runs = 2) {
    return "Kestrin/scripts/" + file + ": run " + std::to_string(run) + " of " +
           std::to_string(runs) + " failed\n";
}
// A file whose calls name what the game does not have: no run.
inline std::string NotRun(const std::string& file) {
    return "Kestrin/scripts/" + file + ": not run\n";
}
// The last line when a file passed and --runs did not give the count.
inline const std::string kRunsHint =
    "A script that keeps counts from frame to frame may fail only on a "
    "later frame: --runs N runs each file N times\n";

// The expected text with FILE for the script's path.
inline std::string InScript(std::string text, const std::string& file) {
    for (auto at = text.find("FILE"); at != std::string::npos; at = text.find("FILE"))
        text.replace(at, 4, "Kestrin/scripts/" + file);
    return text;
}

// The output without the lines the script wrote to the game's log.
inline std::string WithoutLog(const std::string& output) {
    std::string out;
    for (std::size_t at = 0; at < output.size();) {
        std::size_t end = output.find('\n', at);
        end = end == std::string::npos ? output.size() : end + 1;
        if (output.compare(at, 6, "[log] ") != 0)
            out += output.substr(at, end - at);
        at = end;
    }
    return out;
}

} // namespace checker_folder
