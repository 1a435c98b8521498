// Folder listing: the files of a folder, never its subfolders.
#include "files/ListFiles.h"
#include "sim/Host.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ListFiles, NamesTheFilesOfTheFolderOnly) {
    sim::Host host;
    host.WriteFile("Kestrin/Maps/a.xml", "<Map/>");
    host.WriteFile("Kestrin/Maps/b.txt", "text");
    host.WriteFile("Kestrin/Maps/Autoload/c.xml", "<Map/>");
    std::filesystem::create_directories(host.WorkDir() / "Kestrin/Maps/Empty");
    EXPECT_EQ(Sorted(ListFiles("Kestrin/Maps")), (std::vector<std::string>{"a.xml", "b.txt"}));
    EXPECT_EQ(ListFiles("Kestrin/Maps/Autoload"), std::vector<std::string>{"c.xml"});
    EXPECT_TRUE(ListFiles("Kestrin/Maps/Empty").empty());
    EXPECT_TRUE(ListFiles("Kestrin/Nowhere").empty());
}

} // namespace
