// Names that become file names under Kestrin/.
#include "formats/FileName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileName, SafeNamesAndTheReasonForEachRefusal) {
    struct Case {
        std::string name;
        bool safe;
    };
    // The length limit lies between 255 and 256 bytes. Device names are matched in any case
    // against the part before the dot, with trailing spaces dropped: "con.xml" and "aux .chai" are
    // refused, while "console.xml", "nul_map" and "COM10" only begin like one. The name with a
    // zero byte needs its length given, or it would end at "fo".
    const Case cases[] = {
        {"fort.xml", true},
        {"MyFort", true},
        {"my map_2.chai", true},
        {".hidden", true},
        {"a.b.c", true},
        {"caf\xC3\xA9.xml", true}, // UTF-8
        {"console.xml", true},
        {"COM10", true},
        {"nul_map", true},
        {std::string(255, 'a'), true},
        {"", false},
        {std::string(256, 'a'), false},
        {"maps/fort.xml", false},
        {"..\\fort.xml", false},
        {"..", false},
        {".", false},
        {"a..b", false},
        {"C:fort.xml", false},
        {"c:", false},
        {"fort.xml:stream", false},
        {"fort\n.xml", false},
        {std::string("fo\0rt", 5), false},
        {"tab\there", false},
        {"del\x7F", false},
        {"what?.xml", false},
        {"star*.xml", false},
        {"<x>", false},
        {"pipe|x", false},
        {"quote\"x", false},
        {"trailing.", false},
        {"trailing ", false},
        {"CON", false},
        {"con.xml", false},
        {"Nul.txt", false},
        {"aux .chai", false},
        {"prn", false},
        {"COM1", false},
        {"lpt9.xml", false},
        {"CONOUT$", false},
    };
    for (const Case& c : cases) {
        // A null result means the name is accepted. The reason is printed but not compared, and
        // the fallback text keeps a null pointer out of the stream.
        const char* problem = FileNameProblem(c.name);
        EXPECT_EQ(problem == nullptr, c.safe)
            << '"' << c.name << "\": " << (problem ? problem : "safe");
    }
}

} // namespace
