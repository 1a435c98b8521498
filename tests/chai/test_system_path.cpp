// File names as the engine and its host hold them (UTF-8) and as the system
// takes them: which names are UTF-8, and on Windows the wide path each name
// is opened by (run under Wine by the Windows test command), the engine's
// script files and the editor's own files alike.
#include "chai/SystemPath.h"

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

TEST(SystemPath, TellsWhichNamesAreUtf8) {
    const struct {
        std::string name;
        bool utf8;
    } cases[] = {
        {"", true},
        {"Kestrin/Maps/plain.xml", true},
        {"carte \xc3\xa9t\xc3\xa9.xml", true},
        {"\xe5\x9c\xb0\xe5\x9b\xbe.xml", true},
        {"\xf0\x9f\x97\xba \xf4\x8f\xbf\xbf", true}, // four bytes; U+10FFFF
        {"\xef\xbf\xbd", true},                      // U+FFFD itself
        {"carte \xe9t\xe9.xml", false},              // Latin-1
        {"\xe5\x9c.xml", false},                     // cut short
        {"\xe5\x9c", false},                         // cut short at the end
        {"\x80", false},                             // a continuation byte alone
        {"\xc1\xbf", false},                         // overlong, two bytes
        {"\xe0\x9f\xbf", false},                     // overlong, three bytes
        {"\xed\xa0\x80", false},                     // a surrogate
        {"\xf4\x90\x80\x80", false},                 // past U+10FFFF
        {"\xff\xfe", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chai::is_utf8_name(c.name), c.utf8) << c.name;
}

#ifdef _WIN32

std::wstring WorkingFolder() {
    std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
    folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

TEST(SystemPath, NamesAreWidenedFromUtf8AndLongOnesMadeAbsoluteWithThePrefix) {
    const std::wstring here = WorkingFolder();
    const std::wstring slash = here.ends_with(L'\\') ? L"" : L"\\";
    const std::string longName(300, 'l');
    const std::wstring longWide(300, L'l');
    const struct {
        std::string name;
        std::wstring wide;
    } cases[] = {
        {"", L""},
        {"Kestrin/Maps/plain.xml", L"Kestrin\\Maps\\plain.xml"},
        {"Kestrin\\Maps/carte \xc3\xa9t\xc3\xa9.xml", L"Kestrin\\Maps\\carte \u00e9t\u00e9.xml"},
        {"\xe5\x9c\xb0\xe5\x9b\xbe.xml", L"\u5730\u56fe.xml"},
        {"\xf0\x9f\x97\xba.xml", L"\U0001F5FA.xml"},
        // Bytes that are not UTF-8 stand for U+FFFD: no file has the name.
        {"carte \xe9t\xe9.xml", L"carte \ufffdt\ufffd.xml"},
        {"C:/games/x.xml", L"C:\\games\\x.xml"},
        {"C:/" + longName + "/../x.xml", L"\\\\?\\C:\\x.xml"},
        {"C:/" + longName + "/x.xml", L"\\\\?\\C:\\" + longWide + L"\\x.xml"},
        {"Kestrin/" + longName, L"\\\\?\\" + here + slash + L"Kestrin\\" + longWide},
        {"Kestrin/\xc3\xa9" + longName, L"\\\\?\\" + here + slash + L"Kestrin\\\u00e9" + longWide},
        {"\\\\?\\C:\\" + longName, L"\\\\?\\C:\\" + longWide},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chai::system_path(c.name), c.wide) << c.name;
        // Back again, where nothing was changed but the encoding.
        const bool asGiven = c.name.find('/') == std::string::npos &&
                             (!c.wide.starts_with(L"\\\\?\\") || c.name.starts_with("\\\\?\\"));
        if (chai::is_utf8_name(c.name) && asGiven) {
            EXPECT_EQ(chai::name_of_wide(c.wide), c.name);
        }
    }
}

#else

TEST(SystemPath, NamesAreTheSystemsBytesAsTheyAre) {
    for (const std::string name : {"Kestrin/Maps/plain.xml", "carte \xe9t\xe9.xml", "\xff\xfe"}) {
        EXPECT_EQ(chai::path_of_name(name).native(), name);
        EXPECT_EQ(chai::name_of_path(chai::path_of_name(name)), name);
    }
}

#endif

} // namespace
