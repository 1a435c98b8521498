// An engine with a file root reads script files only from inside it: the
// host's eval_file, a script's eval_file and use. A name that lies outside,
// or a link that leads outside, is refused with an error that says so, and
// the file is not run; names inside keep working, links inside included.
#include "chai/ChaiScript.h"
#include "chai/ScriptFile.h"
#include "tests/chai/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A game folder with a root "Kestrin" inside a temporary folder:
//   outside.chai                     one folder above the game folder
//   game/outside.chai                in the game folder, beside the root
//   game/elsewhere/x.chai
//   game/Kestrin/scripts/lib.chai    inside
// and, for the tests of links:
//   game/Kestrin/scripts/link.chai   -> game/outside.chai
//   game/Kestrin/scripts/linkdir     -> game/elsewhere
//   game/Kestrin/scripts/inner.chai  -> game/Kestrin/scripts/lib.chai
// Every file outside gives 99, every file inside 5.
//
// Windows makes symbolic links only with a privilege, and Wine makes none.
// There the Windows test command (tools/windows/test.sh) makes, before the
// run, folders numbered from 1 in the folder KESTRIN_LINKED_GAMES names,
// each holding these links (made on the Linux side, which Wine then sees as
// links) and those the tests below make: game/Linked -> game/Kestrin, and
// the folders scripts-elsewhere and scripts-other, each holding a link swap
// (-> game/elsewhere, -> game/Kestrin/other) to be moved in place of
// game/Kestrin/scripts (Wine moves what a link leads to, not the link). A
// game with links takes the next such folder. Where neither works the tests
// of links are skipped.
constexpr const char* kNoLinks =
    "symbolic links cannot be made here, and no game folders with links made beforehand are "
    "named (KESTRIN_LINKED_GAMES, as the Windows test command sets up)";

enum class Links { None, Made };

// The next folder the test command made with links in it, if any.
std::string PremadeGame() {
    const char* folder = std::getenv("KESTRIN_LINKED_GAMES");
    if (folder == nullptr)
        return "";
    static int taken = 0;
    const std::string base = std::string(folder) + "/" + std::to_string(++taken);
    return fs::is_directory(base) ? base : "";
}

struct Game {
    chai::test::TempDir dir;
    std::string base = dir.path(); // the temporary folder or a premade one
    std::string game = base + "/game";
    std::string root = game + "/Kestrin";
    // Whether the links are there (asked for, and made or premade).
    bool links = false;
    bool premade = false;

    explicit Game(Links want = Links::None) {
        if (want == Links::Made) {
            std::error_code failed;
            fs::create_directories(root + "/scripts", failed);
            fs::create_symlink(game + "/outside.chai", root + "/scripts/link.chai", failed);
            if (!failed)
                fs::create_directory_symlink(game + "/elsewhere", root + "/scripts/linkdir",
                                             failed);
            if (!failed)
                fs::create_symlink(root + "/scripts/lib.chai", root + "/scripts/inner.chai",
                                   failed);
            links = !failed;
            const std::string premadeBase = links ? "" : PremadeGame();
            if (!premadeBase.empty()) {
                base = premadeBase;
                game = base + "/game";
                root = game + "/Kestrin";
                links = premade = true;
            }
        }
        Write("outside.chai", "99");
        Write("game/outside.chai", "99");
        Write("game/elsewhere/x.chai", "99");
        Write("game/Kestrin/scripts/lib.chai", "def lib_value() { 5 }\n5\n");
    }

    // Writes a file at `name` (UTF-8) under the game's folder.
    void Write(const std::string& name, const std::string& text) const {
        const fs::path p = chai::path_of_name(base) / chai::path_of_name(name);
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Makes `link` a link to the folder `target`; a premade game has it.
    void LinkFolder(const std::string& target, const std::string& link) const {
        if (!premade)
            fs::create_directory_symlink(target, link);
    }
    // Swaps the folder `folder` for a link to `target`: in a premade game,
    // swaps its parent for the premade folder `parent` holding that link.
    void SwapForLink(const std::string& folder, const std::string& target,
                     const std::string& parent) const {
        if (premade) {
            const fs::path up = fs::path(folder).parent_path();
            fs::rename(up, up.string() + ".before");
            fs::rename(base + "/" + parent, up);
        } else {
            fs::rename(folder, folder + ".before");
            fs::create_directory_symlink(target, folder);
        }
    }

    // Names are taken from the game folder, as a game's scripts name them.
    chai::ChaiScript Engine() const {
        return chai::ChaiScript(chai::ModulePaths{}, chai::UsePaths{game + "/"},
                                chai::FileRoot{root});
    }
    std::string Outside(const std::string& name, bool link = false) const {
        return "Script file lies outside " + root + "/" + (link ? " (through a link)" : "") + ": " +
               name;
    }
};

// The reason of the evaluation error `script` ends with; empty when it
// gives 5, the value of the files inside.
std::string ReasonOf(chai::ChaiScript& e, const std::string& script) {
    try {
        int v = e.eval<int>(script);
        return v == 5 ? "" : "gave " + std::to_string(v);
    } catch (const chai::exception::eval_error& err) {
        return err.reason;
    }
}

TEST(FileRoot, ScriptsReadOnlyFilesInsideTheRoot) {
    Game g(Links::Made);
    if (!g.links)
        GTEST_SKIP() << kNoLinks;
    struct Case {
        std::string name;
        std::string reason; // empty: allowed
    };
    const Case cases[] = {
        {"Kestrin/scripts/lib.chai", ""},
        {"./Kestrin/scripts/../scripts/lib.chai", ""},
        {g.root + "/scripts/lib.chai", ""},
        {"Kestrin/scripts/inner.chai", ""}, // a link that stays inside
        {"outside.chai", g.Outside("outside.chai")},
        {"../outside.chai", g.Outside("../outside.chai")},
        {"Kestrin/../outside.chai", g.Outside("Kestrin/../outside.chai")},
        {"Kestrin/scripts/../../outside.chai", g.Outside("Kestrin/scripts/../../outside.chai")},
        {g.game + "/outside.chai", g.Outside(g.game + "/outside.chai")},
        {"elsewhere/x.chai", g.Outside("elsewhere/x.chai")},
        {"nothing.chai", g.Outside("nothing.chai")},
        {"Kestrin/scripts/link.chai", g.Outside("Kestrin/scripts/link.chai", true)},
        {"Kestrin/scripts/linkdir/x.chai", g.Outside("Kestrin/scripts/linkdir/x.chai", true)},
        {"Kestrin/scripts/none.chai", "File Not Found: Kestrin/scripts/none.chai"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chai::ChaiScript e = g.Engine();
        EXPECT_EQ(ReasonOf(e, "eval_file(\"" + c.name + "\")"), c.reason);
        chai::ChaiScript used = g.Engine();
        EXPECT_EQ(ReasonOf(used, "use(\"" + c.name + "\"); lib_value()"), c.reason);
    }
}

// Names are UTF-8 on every system (on Windows, not the ANSI code page's),
// and a path past Windows' old limit of 260 characters is read as any
// other; what is missing is still "File Not Found" in those names.
TEST(FileRoot, NamesBeyondAsciiAndLongPathsAreReadInsideTheRoot) {
    Game g;
    const std::string accented = "Kestrin/scripts/caf\u00e9 \u00fcber \u65e5\u672c.chai";
    const std::string long_name = "Kestrin/scripts/" + std::string(235, 'n') + ".chai";
    ASSERT_GT(g.game.size() + 1 + long_name.size(), 260u);
    g.Write("game/" + accented, "5");
    g.Write("game/" + long_name, "5");
    for (const std::string& name : {accented, long_name}) {
        SCOPED_TRACE(name.size());
        chai::ChaiScript e = g.Engine();
        EXPECT_EQ(ReasonOf(e, "eval_file(\"" + name + "\")"), "");
        chai::ChaiScript used = g.Engine();
        EXPECT_EQ(ReasonOf(used, "use(\"" + name + "\"); 5"), "");
        chai::ChaiScript host = g.Engine();
        EXPECT_EQ(host.eval_file<int>(g.game + "/" + name), 5);
        const std::string missing = name.substr(0, name.size() - 5) + "x.chai";
        chai::ChaiScript none = g.Engine();
        EXPECT_EQ(ReasonOf(none, "eval_file(\"" + missing + "\")"), "File Not Found: " + missing);
    }
    // Bytes that are no UTF-8 (the accented name in Windows' ANSI code
    // page) name no file: not found, nothing thrown on the way.
    const std::string latin1 = "Kestrin/scripts/caf\xe9 \xfc"
                               "ber \xe6\x97.chai";
    chai::ChaiScript e = g.Engine();
    EXPECT_EQ(ReasonOf(e, "eval_file(\"" + latin1 + "\")"), "File Not Found: " + latin1);
}

TEST(FileRoot, TheHostsEvalFileReadsOnlyFilesInsideTheRoot) {
    Game g(Links::Made);
    if (!g.links)
        GTEST_SKIP() << kNoLinks;
    EXPECT_EQ(g.Engine().eval_file<int>(g.root + "/scripts/lib.chai"), 5);
    EXPECT_EQ(g.Engine().eval_file<int>(g.root + "/scripts/inner.chai"), 5);
    chai::ChaiScript e = g.Engine();
    struct Case {
        std::string path;
        bool link;
    };
    const Case refused[] = {{g.game + "/outside.chai", false},
                            {g.root + "/../outside.chai", false},
                            {g.root + "/scripts/link.chai", true},
                            {g.root + "/scripts/linkdir/x.chai", true}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.path);
        try {
            e.eval_file(c.path);
            ADD_FAILURE() << "ran";
        } catch (const chai::exception::eval_error& err) {
            EXPECT_EQ(err.reason, g.Outside(c.path, c.link));
            EXPECT_EQ(err.filename, c.path);
            EXPECT_NE(err.pretty_print().find(g.Outside(c.path, c.link)), std::string::npos);
        }
    }
    // A file missing inside the root is a missing file, as without a root.
    EXPECT_THROW(e.eval_file(g.root + "/scripts/none.chai"), chai::exception::file_not_found_error);
}

// Between looking at where a file lies and opening it, a folder on the way
// is swapped for a link (as another program could do at any moment): what
// was opened is looked at again, and the file is refused when it lies
// outside, or run when the link stays inside. The seam of the engine's
// checks does the swap at that moment.
struct Swap {
    static inline std::string folder; // swapped on the next opening when set
    static inline std::string target;
    static inline std::string premade; // the premade folder (Game::SwapForLink)
    static inline const Game* game = nullptr;
    static inline int openings = 0;
    static void Hook(const std::string&) {
        ++openings;
        if (folder.empty())
            return;
        game->SwapForLink(folder, target, premade);
        folder.clear();
    }
    Swap() {
        openings = 0;
        chai::set_confined_open_hook(&Hook);
    }
    ~Swap() {
        chai::set_confined_open_hook(nullptr);
        folder.clear();
    }
};

TEST(FileRoot, AFolderSwappedForALinkBeforeTheOpeningIsSeenOnTheOpenedFile) {
    struct Case {
        std::string script; // empty: the host's eval_file of `name`
        std::string name;   // under the game folder, for the host: absolute
        std::string target; // where the swapped folder then leads, under the game folder
        bool refused;
    };
    const Case cases[] = {
        {"eval_file", "Kestrin/scripts/swap/x.chai", "elsewhere", true},
        {"use", "Kestrin/scripts/swap/x.chai", "elsewhere", true},
        {"", "Kestrin/scripts/swap/x.chai", "elsewhere", true},
        {"eval_file", "Kestrin/scripts/swap/x.chai", "Kestrin/other", false},
        {"use", "Kestrin/scripts/swap/x.chai", "Kestrin/other", false},
        {"", "Kestrin/scripts/swap/x.chai", "Kestrin/other", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script + " " + c.name + " -> " + c.target);
        Game g(Links::Made);
        if (!g.links)
            GTEST_SKIP() << kNoLinks;
        g.Write("game/Kestrin/scripts/swap/x.chai", "def lib_value() { 5 }\n5\n");
        g.Write("game/Kestrin/other/x.chai", "def lib_value() { 5 }\n5\n");
        g.Write("game/elsewhere/x.chai", "def lib_value() { 99 }\n99\n");
        Swap swap;
        Swap::game = &g;
        Swap::folder = g.root + "/scripts/swap";
        Swap::target = g.game + "/" + c.target;
        Swap::premade = c.target == "elsewhere" ? "scripts-elsewhere" : "scripts-other";
        chai::ChaiScript e = g.Engine();
        std::string reason;
        if (c.script.empty()) {
            const std::string path = g.game + "/" + c.name;
            try {
                const int v = e.eval_file<int>(path);
                reason = v == 5 ? "" : "gave " + std::to_string(v);
            } catch (const chai::exception::eval_error& err) {
                reason = err.reason;
            }
            EXPECT_EQ(reason, c.refused ? g.Outside(path, true) : "");
        } else {
            const std::string call = c.script + "(\"" + c.name + "\")";
            reason = ReasonOf(e, c.script == "use" ? call + "; lib_value()" : call);
            EXPECT_EQ(reason, c.refused ? g.Outside(c.name, true) : "");
        }
        EXPECT_EQ(Swap::openings, 1);
        EXPECT_TRUE(Swap::folder.empty()) << "not swapped";
    }
}

// A file name holding a NUL (the system would read it only up to there) or
// another control character names no file: refused before anything is
// looked for, by the host's eval_file and a script's eval_file and use,
// with a root and without, the name shown with the character escaped.
TEST(FileRoot, NamesWithControlCharactersAreRefused) {
    Game g;
    struct Case {
        std::string name;
        std::string shown;
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {"Kestrin/scripts/lib.chai\0../../outside.chai"s,
         "Kestrin/scripts/lib.chai\\x00../../outside.chai"},
        {"Kestrin/scripts/lib.chai\n", "Kestrin/scripts/lib.chai\\x0a"},
        {"Kestrin/scripts/\x1b[2Jlib.chai", "Kestrin/scripts/\\x1b[2Jlib.chai"},
        {"Kestrin/scripts/lib.chai\x7f", "Kestrin/scripts/lib.chai\\x7f"},
        {"Kestrin/scripts/unit\x1f"
         "lib.chai",
         "Kestrin/scripts/unit\\x1flib.chai"},
    };
    // 0x1F is the last control byte below the space; a space is none.
    EXPECT_TRUE(chai::has_control_character("a\x1f"));
    EXPECT_FALSE(chai::has_control_character("Kestrin/scripts/my lib.chai"));
    EXPECT_FALSE(chai::has_control_character("~\x80\xff"));
    auto bounded = [&] { return g.Engine(); };
    auto unbounded = [&] {
        return chai::ChaiScript(chai::ModulePaths{}, chai::UsePaths{g.game + "/"});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const std::string reason =
            "Script file name holds a control character: \"" + c.shown + "\"";
        for (bool with_root : {true, false}) {
            for (const char* call : {"eval_file(name)", "use(name); lib_value()"}) {
                chai::ChaiScript e = with_root ? bounded() : unbounded();
                e.add(chai::var(c.name), "name");
                EXPECT_EQ(ReasonOf(e, call), reason) << call << " with root " << with_root;
            }
            chai::ChaiScript e = with_root ? bounded() : unbounded();
            try {
                e.eval_file(g.game + "/" + c.name);
                ADD_FAILURE() << "ran";
            } catch (const chai::exception::eval_error& err) {
                EXPECT_EQ(err.reason, "Script file name holds a control character: \"" + g.game +
                                          "/" + c.shown + "\"");
                EXPECT_EQ(err.filename, g.game + "/" + c.shown);
                EXPECT_EQ(err.pretty_print().find('\0'), std::string::npos);
            }
        }
    }
}

// What a name inside the root leads to must be a plain file: a folder or a
// pipe is no script and is not read (opening a pipe does not wait for a
// writer that never comes).
TEST(FileRoot, OnlyPlainFilesAreRead) {
    Game g;
    std::vector<std::string> names = {"Kestrin/scripts"};
#if !defined(_WIN32)
    // Windows has no named pipes in its folders.
    ASSERT_EQ(::mkfifo((g.root + "/scripts/pipe.chai").c_str(), 0600), 0);
    names.push_back("Kestrin/scripts/pipe.chai");
#endif
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        chai::ChaiScript e = g.Engine();
        EXPECT_EQ(ReasonOf(e, "eval_file(\"" + name + "\")"), "File Not Found: " + name);
        EXPECT_THROW(g.Engine().eval_file(g.game + "/" + name),
                     chai::exception::file_not_found_error);
    }
}

// A hard link is no link to follow: it is the file itself under a name
// inside the root, so it is read, whatever other name the file has outside.
TEST(FileRoot, AHardLinkInsideTheRootIsRead) {
    Game g;
    fs::create_hard_link(g.game + "/outside.chai", g.root + "/scripts/hard.chai");
    chai::ChaiScript e = g.Engine();
    EXPECT_EQ(e.eval<int>("eval_file(\"Kestrin/scripts/hard.chai\")"), 99);
    EXPECT_EQ(g.Engine().eval_file<int>(g.root + "/scripts/hard.chai"), 99);
}

// The root is where its own links lead: a root folder that is a link holds
// the files of the folder it leads to, and nothing of the folder it is in.
TEST(FileRoot, ARootThatIsALinkHoldsWhatItLeadsTo) {
    Game g(Links::Made);
    if (!g.links)
        GTEST_SKIP() << kNoLinks;
    g.LinkFolder(g.root, g.game + "/Linked");
    auto engine = [&] {
        return chai::ChaiScript(chai::ModulePaths{}, chai::UsePaths{g.game + "/"},
                                chai::FileRoot{g.game + "/Linked"});
    };
    chai::ChaiScript linked = engine();
    EXPECT_EQ(ReasonOf(linked, "eval_file(\"Linked/scripts/lib.chai\")"), "");
    chai::ChaiScript real = engine();
    EXPECT_EQ(ReasonOf(real, "eval_file(\"Kestrin/scripts/lib.chai\")"), "")
        << "the same real folder";
    chai::ChaiScript beside = engine();
    EXPECT_EQ(ReasonOf(beside, "eval_file(\"outside.chai\")"),
              "Script file lies outside " + g.game + "/Linked/: outside.chai");
}

// Without a root, names inside the use paths reach every file there, links
// leading elsewhere in them included, as before.
TEST(FileRoot, WithoutARootTheUsePathsAloneBound) {
    Game g(Links::Made);
    if (!g.links)
        GTEST_SKIP() << kNoLinks;
    chai::ChaiScript e(chai::ModulePaths{}, chai::UsePaths{g.game + "/"});
    EXPECT_EQ(e.eval<int>("eval_file(\"outside.chai\")"), 99);
    EXPECT_EQ(e.eval<int>("eval_file(\"Kestrin/scripts/link.chai\")"), 99);
    EXPECT_EQ(ReasonOf(e, "eval_file(\"../outside.chai\")"), "File Not Found: ../outside.chai");
    EXPECT_EQ(chai::ChaiScript().eval_file<int>(g.game + "/outside.chai"), 99);
}

} // namespace

// An error inside a file a script uses is placed in that file named from
// the root's folder as the host gave it, as the host's own file is named
// ("Kestrin/scripts/bad.chai" wherever the game lies), then a `from` line
// for the script's call of `use`.
TEST(FileRoot, AUsedFileIsNamedFromTheRootsFolder) {
    Game g;
    g.Write("game/Kestrin/scripts/bad.chai", "def f(x) {\n  x.size()\n}\nf(5)\n");
    struct Here {
        fs::path before = fs::current_path();
        explicit Here(const std::string& to) { fs::current_path(chai::path_of_name(to)); }
        ~Here() { fs::current_path(before); }
    } here(g.game);
    for (const std::string call : {"use", "eval_file"}) {
        SCOPED_TRACE(call);
        chai::ChaiScript e(chai::ModulePaths{}, chai::UsePaths{}, chai::FileRoot{"Kestrin"});
        try {
            e.eval(call + "(\"./Kestrin/scripts/../scripts/bad.chai\")",
                   "Kestrin/scripts/main.chai");
            ADD_FAILURE() << "no error";
        } catch (const chai::exception::eval_error& err) {
            EXPECT_EQ(err.filename, "Kestrin/scripts/bad.chai");
            EXPECT_NE(err.pretty_print().find("in 'Kestrin/scripts/bad.chai' at (2, 5)\n"
                                              "  from 'Kestrin/scripts/bad.chai' (4, 2)\n"
                                              "  from 'Kestrin/scripts/main.chai' (1, "),
                      std::string::npos)
                << err.pretty_print();
        }
    }
}
