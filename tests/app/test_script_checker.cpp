// The script checker (build/chai/chai) as kestrin-sim tells a player to run
// it: from the game's folder, on a script of Kestrin/scripts/, for the kind
// of entity the script is for. It knows the game's names (stand-ins of the
// script library), so the shipped examples pass and a mistake is reported
// where it stands, as the game would report it.
#include "app/Options.h"
#include "tests/support/ReferenceExamples.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace ref = reference_examples;

struct RunResult {
    int code = -1;
    std::string output; // standard output and error
};

RunResult RunShell(const std::string& command) {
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

// The command of the line kestrin-sim prints, for the script and kind.
std::string PrintedCommand(const fs::path& game, const std::string& script,
                           const std::string& kind) {
    const std::string prefix = "Script checker: ";
    std::string command = ScriptCheckerLine(game.string(), KESTRIN_CHECKER_PATH);
    EXPECT_EQ(command.rfind(prefix, 0), 0u) << command;
    command.erase(0, prefix.size());
    const std::string option = "--entity object";
    const auto at = command.find(option);
    EXPECT_NE(at, std::string::npos) << "the line shows how to pick the kind: " << command;
    if (at != std::string::npos)
        command.replace(at, option.size(), "--entity " + kind);
    const auto name = command.find("NAME.chai");
    EXPECT_NE(name, std::string::npos) << command;
    if (name != std::string::npos)
        command.replace(name, 4, script);
    return command;
}

// Every script the package ships passes the checker run as kestrin-sim
// prints it, with the kind the reference gives the example (the line's own
// --entity object for an object's script).
TEST(ScriptChecker, EveryShippedExamplePassesAsPrinted) {
    std::map<std::string, std::string> kinds;
    for (const ref::Example& example : ref::Examples(ref::ReadDocument()))
        kinds[example.name + ".chai"] = example.kind;
    GameFolder game;
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(ref::ShippedScripts())) {
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        ASSERT_EQ(kinds.count(file), 1u) << "a shipped script the reference gives no kind";
        const std::string command =
            PrintedCommand(game.Path(), file.substr(0, file.size() - 5), kinds[file]);
        const RunResult r = RunShell(command);
        EXPECT_EQ(r.code, 0) << command << "\n" << r.output;
        EXPECT_EQ(r.output, "") << command;
        ++checked;
    }
    EXPECT_EQ(checked, 4);
}

// The reference's failing scripts: the checker reports each as the game's
// log does (the entry without its level, and without the word "Error" the
// log puts before a ped's and a light's text).
TEST(ScriptChecker, ReportsTheReferencesFailuresAsTheGameLogsThem) {
    GameFolder game;
    int checked = 0;
    for (const ref::ErrorExample& example : ref::ErrorExamples(ref::ReadDocument())) {
        if (!example.script)
            continue; // a missing file, no mistake of a script
        SCOPED_TRACE(example.file);
        game.WriteScript(example.file, *example.script);
        const std::string prefix = example.kind == "object" ? "[Note] " : "[Note] Error";
        ASSERT_EQ(example.entry.rfind(prefix, 0), 0u) << example.entry;
        const RunResult r = game.Check("--entity " + example.kind, example.file);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.output, example.entry.substr(prefix.size()));
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

// Mistakes are reported at their own line and column, with the game's text;
// a script of another kind lacks that kind's names; the functions give plain
// defaults; control bytes of an error are shown as the log shows them.
TEST(ScriptChecker, ReportsEachMistakeWhereItStands) {
    struct Case {
        const char* kind;
        std::string script;
        int code;
        std::string output; // with FILE for the script's path
    };
    const Case cases[] = {
        {"object",
         "Object.set_int(\"runs\", 1)\n"
         "if (!Object.field_exists(\"runs\")) {\n"
         "    Log(\"first run\")\n"
         "    Explode(Object.GetId())\n"
         "}\n",
         1, "Error: \"Can not find object: Explode\" in 'FILE' at (4, 12)\n"},
        {"ped", "Ped.HandsUp(5000)\nvar d = Ped.GetDistanceToPlayer()\n  Ped.Fly(d)\n", 1,
         "Error: \"Can not find object: Fly\" in 'FILE' at (3, 6)\n"},
        {"ped", "Ped.HandsUp()\n", 1,
         "Error: \"Error with function dispatch for function 'HandsUp'\" With parameters: (Ped) "
         "in 'FILE' at (1, 4)\n"},
        {"light", "Light.SetRange(4.0)\nLight.SetColor(255, 0)\n", 1,
         "Error: \"Error with function dispatch for function 'SetColor'\" With parameters: "
         "(Light, int, int) in 'FILE' at (2, 6)\n"},
        {"light", "var v = Vector3(1.0, 2.0, 3.0)\n", 1,
         "Error: \"Can not find object: Vector3\" in 'FILE' at (1, 16)\n"},
        // The ped's example checked as an object's script.
        {"object", "if (Ped.GetDistanceToPlayer() < 5.0) {\n    Ped.HandsUp(5000)\n}\n", 1,
         "Error: \"Can not find object: Ped\" in 'FILE' at (1, 5)\n"},
        {"object",
         "print(GetPlayerPosition().x)\nprint(Object.GetId())\nprint(IsPlayerDead())\n"
         "print(\"[\" + GetRenderingCamera().to_string() + \"]\")\n",
         0, "0\n0\nfalse\n[0]\n"},
        {"object", "var text = from_json(\"\\x1b[2J\")\n", 1,
         "Error: \"JSON parse error at offset 0: unexpected character '\\x1b'\" in 'FILE' at (1, "
         "21)\n"},
        {"object", std::string("var a = 1\n\0var b = 2\n", 20), 1,
         "Error: \"Unexpected character '\\x00'\" in 'FILE' at (2, 1)\n"},
    };
    GameFolder game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        game.WriteScript("mistake.chai", c.script);
        std::string expected = c.output;
        if (const auto at = expected.find("FILE"); at != std::string::npos)
            expected.replace(at, 4, "Kestrin/scripts/mistake.chai");
        const RunResult r = game.Check(std::string("--entity ") + c.kind, "mistake.chai");
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.output, expected);
    }
}

// The kind is picked with --entity (object by default), spelt as a player
// would, in any case; anything else is refused with the usage. Lines of
// standard input get the same names and show errors the same way.
TEST(ScriptChecker, TakesTheKindOfEntityItChecksFor) {
    GameFolder game;
    game.WriteScript("kinds.chai", "print(type_name(Object))\n");
    game.WriteScript("ped.chai", "print(type_name(Ped))\n");
    struct Case {
        std::string options;
        std::string script;
        int code;
        std::string output; // the start of it
    };
    const Case cases[] = {
        {"", "kinds.chai", 0, "Object\n"},
        {"--entity object", "kinds.chai", 0, "Object\n"},
        {"--entity=ped", "ped.chai", 0, "Ped\n"},
        {"--entity Ped", "ped.chai", 0, "Ped\n"},
        {"--entity light", "ped.chai", 1, "Error: \"Can not find object: Ped\""},
        {"--entity dog", "ped.chai", 2,
         "chai: --entity needs object, ped or light, not \"dog\"\nusage: chai [--entity "
         "object|ped|light]"},
        {"--no-time-limit", "ped.chai --entity", 2,
         "chai: --entity needs the kind of entity: object, ped or light\nusage: chai"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const RunResult r = game.Check(c.options, c.script);
        EXPECT_EQ(r.code, c.code) << r.output;
        EXPECT_EQ(r.output.rfind(c.output, 0), 0u) << r.output;
    }
    const RunResult help = RunShell(std::string(KESTRIN_CHECKER_PATH) + " --help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.output.find("  --entity KIND    the kind of entity the script is for: object "
                               "(the default),\n                   ped or light"),
              std::string::npos)
        << help.output;
    const RunResult lines = RunShell("printf '%s\\n' 'Ped.Jump()' 'from_json(\"\\x1b\")' | " +
                                     std::string(KESTRIN_CHECKER_PATH) + " --entity ped");
    EXPECT_EQ(lines.code, 1);
    EXPECT_EQ(lines.output, "Error: \"JSON parse error at offset 0: unexpected character "
                            "'\\x1b'\" in 'stdin, line 2' at (1, 10)\n");
}

} // namespace
