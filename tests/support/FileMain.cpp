// The main of a test program built from several test files: with
// --test_file=NAME it runs only the tests defined in the file NAME.cpp (any
// folder), so that each file stays a test of its own for CTest while the
// files are compiled and linked once, into one program. GoogleTest's own
// flags work as usual; a --gtest_filter narrows the file's tests further.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The file's name without its folder and extension ("a/b/test_x.cpp" ->
// "test_x").
std::string_view stem_of(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    const auto dot = path.rfind('.');
    return dot == std::string_view::npos ? path : path.substr(0, dot);
}

// GoogleTest's pattern match: '*' any run of characters, '?' any one.
bool glob(std::string_view pattern, std::string_view name) {
    if (pattern.empty())
        return name.empty();
    if (pattern[0] == '*')
        return glob(pattern.substr(1), name) || (!name.empty() && glob(pattern, name.substr(1)));
    return !name.empty() && (pattern[0] == '?' || pattern[0] == name[0]) &&
           glob(pattern.substr(1), name.substr(1));
}

bool any_matches(std::string_view patterns, std::string_view name) {
    while (true) {
        const auto colon = patterns.find(':');
        if (glob(patterns.substr(0, colon), name))
            return true;
        if (colon == std::string_view::npos)
            return false;
        patterns.remove_prefix(colon + 1);
    }
}

// Whether GoogleTest's filter ("POSITIVE[-NEGATIVE]") selects the test.
bool filter_selects(std::string_view filter, std::string_view name) {
    const auto dash = filter.find('-');
    std::string_view positive = filter.substr(0, dash);
    if (positive.empty())
        positive = "*";
    if (!any_matches(positive, name))
        return false;
    return dash == std::string_view::npos || !any_matches(filter.substr(dash + 1), name);
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        constexpr std::string_view kFlag = "--test_file=";
        if (arg.substr(0, kFlag.size()) == kFlag)
            file = arg.substr(kFlag.size());
        else {
            std::cerr << "unknown argument: " << arg << "\n";
            return 2;
        }
    }
    if (!file.empty()) {
        const std::string filter = GTEST_FLAG_GET(filter);
        const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
        std::string selected;
        bool in_file = false;
        for (int s = 0; s < all.total_test_suite_count(); ++s) {
            const ::testing::TestSuite& suite = *all.GetTestSuite(s);
            for (int t = 0; t < suite.total_test_count(); ++t) {
                const ::testing::TestInfo& test = *suite.GetTestInfo(t);
                if (stem_of(test.file()) != file)
                    continue;
                in_file = true;
                const std::string name = std::string(suite.name()) + "." + test.name();
                if (filter_selects(filter, name))
                    selected += (selected.empty() ? "" : ":") + name;
            }
        }
        if (!in_file) {
            std::cerr << "no test is defined in " << file << "\n";
            return 2;
        }
        // Nothing of the file selected: a filter that matches no test.
        GTEST_FLAG_SET(filter, selected.empty() ? std::string("-*") : selected);
    }
    return RUN_ALL_TESTS();
}
