// An engine with a file root reads script files only from inside it: the
// host's eval_file, a script's eval_file and use. A name that lies outside,
// or a link that leads outside, is refused with an error that says so, and
// the file is not run; names inside keep working, links inside included.
#include "chai/ChaiScript.h"
#include "tests/chai/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A game folder with a root "Kestrin" inside a temporary folder:
//   outside.chai                     one folder above the game folder
//   game/outside.chai                in the game folder, beside the root
//   game/elsewhere/x.chai
//   game/Kestrin/scripts/lib.chai    inside
//   game/Kestrin/scripts/link.chai   -> game/outside.chai
//   game/Kestrin/scripts/linkdir     -> game/elsewhere
//   game/Kestrin/scripts/inner.chai  -> game/Kestrin/scripts/lib.chai
// Every file outside gives 99, every file inside 5.
struct Game {
    chai::test::TempDir dir;
    std::string game;
    std::string root;

    Game() : game(dir.path() + "/game"), root(game + "/Kestrin") {
        dir.write("outside.chai", "99");
        dir.write("game/outside.chai", "99");
        dir.write("game/elsewhere/x.chai", "99");
        dir.write("game/Kestrin/scripts/lib.chai", "def lib_value() { 5 }\n5\n");
        fs::create_symlink(game + "/outside.chai", root + "/scripts/link.chai");
        fs::create_directory_symlink(game + "/elsewhere", root + "/scripts/linkdir");
        fs::create_symlink(root + "/scripts/lib.chai", root + "/scripts/inner.chai");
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
    Game g;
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

TEST(FileRoot, TheHostsEvalFileReadsOnlyFilesInsideTheRoot) {
    Game g;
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

// The root is where its own links lead: a root folder that is a link holds
// the files of the folder it leads to, and nothing of the folder it is in.
TEST(FileRoot, ARootThatIsALinkHoldsWhatItLeadsTo) {
    Game g;
    fs::create_directory_symlink(g.root, g.game + "/Linked");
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
    Game g;
    chai::ChaiScript e(chai::ModulePaths{}, chai::UsePaths{g.game + "/"});
    EXPECT_EQ(e.eval<int>("eval_file(\"outside.chai\")"), 99);
    EXPECT_EQ(e.eval<int>("eval_file(\"Kestrin/scripts/link.chai\")"), 99);
    EXPECT_EQ(ReasonOf(e, "eval_file(\"../outside.chai\")"), "File Not Found: ../outside.chai");
    EXPECT_EQ(chai::ChaiScript().eval_file<int>(g.game + "/outside.chai"), 99);
}

} // namespace
