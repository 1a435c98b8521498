// The look by name that tells a settled script file unchanged from one run
// to the next: it must find a file under every spelling of its name that
// opening it takes (separators of either kind, names beyond ASCII, in
// UTF-8 on every system), and
// see a write, or the cache falls back to opening the file at every run.
#include "chai/ScriptFile.h"
#include "tests/chai/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Spelling {
    const char* what;
    // The folder and file under the test's folder, as UTF-8.
    const char8_t* folder;
    const char8_t* file;
    bool forward_slashes;
};

TEST(QuickLook, FindsAFileUnderEverySpellingOfItsNameAndSeesAWrite) {
    const Spelling spellings[] = {
        {"plain ASCII", u8"scripts", u8"one.chai", false},
        {"plain ASCII, forward slashes", u8"scripts", u8"one.chai", true},
        {"accented letters", u8"caf\u00e9", u8"cr\u00e8me.chai", false},
        {"accented letters, forward slashes", u8"\u00fcber", u8"na\u00efve.chai", true},
    };
    for (const Spelling& s : spellings) {
        SCOPED_TRACE(s.what);
        chai::test::TempDir dir;
        const fs::path folder = fs::path(dir.path()) / fs::path(s.folder);
        fs::create_directories(folder);
        const fs::path file = folder / fs::path(s.file);
        std::ofstream(file, std::ios::binary) << "1 + 1\n";
        const fs::path file_as_named = s.forward_slashes ? fs::path(file.generic_u8string()) : file;
        const fs::path folder_as_named =
            s.forward_slashes ? fs::path(folder.generic_u8string()) : folder;
        const std::string name = chai::name_of_path(file_as_named);
        const std::string folder_name = chai::name_of_path(folder_as_named);
        ASSERT_EQ(chai::path_of_name(name), file_as_named); // names are UTF-8 everywhere
        chai::QuickLook first;
        ASSERT_TRUE(chai::quick_look(name, first));
        EXPECT_EQ(first.size, 6u);
        chai::QuickLook again;
        ASSERT_TRUE(chai::quick_look(name, again));
        EXPECT_EQ(again, first);
        chai::QuickLook of_folder;
        ASSERT_TRUE(chai::quick_look(folder_name, of_folder));
        EXPECT_NE(of_folder.attributes, first.attributes);
        std::ofstream(file, std::ios::binary | std::ios::app) << "2\n";
        chai::QuickLook written;
        ASSERT_TRUE(chai::quick_look(name, written));
        EXPECT_EQ(written.size, 8u);
        EXPECT_NE(written, first);
        chai::QuickLook none;
        EXPECT_FALSE(chai::quick_look(name + ".missing", none));
    }
}

} // namespace
