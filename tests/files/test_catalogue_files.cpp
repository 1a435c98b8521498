// The catalogue files through LoadPickupCatalogue and LoadEffectCatalogue:
// the process-wide lists, the log and the error windows.
#include "files/Catalogues.h"
#include "sim/Host.h"

#include "FilesTestSupport.h"

#include <gtest/gtest.h>

namespace {

using files_test::ErrorWindows;
using Window = std::pair<std::string, std::string>;

const char* const kPickups = R"(<List>
    <PickupObject PickupHash="-1354153129" ModelHash="12" DisplayName="Whisky"/>
    <PickupObject PickupHash="3" ModelHash="0" DisplayName="Zero"/>
    <PickupObject PickupHash="2940814167" ModelHash="-5" DisplayName="Apple"/>
</List>
)";

TEST(LoadPickupCatalogue, ReadsValidItemsAndTwiceGivesTheSameList) {
    sim::Host host;
    host.WriteFile("Kestrin/Objects/Pickups.xml", kPickups);
    const std::vector<PickupCatalogueEntry> expected = {{"Whisky", -1354153129, 12},
                                                        {"Apple", -1354153129, -5}};
    LoadPickupCatalogue();
    EXPECT_EQ(PickupCatalogue, expected);
    LoadPickupCatalogue();
    EXPECT_EQ(PickupCatalogue, expected);
    const std::vector<std::string> invalid = {
        "[Error] ----------------------------[Error]----------------------------",
        "[Error] Pickups.xml - An item with invalid hash was not loded",
        "[Error] ---------------------------------------------------------------"};
    std::vector<std::string> twice = invalid;
    twice.insert(twice.end(), invalid.begin(), invalid.end());
    EXPECT_EQ(host.LogLines(), twice);
    EXPECT_TRUE(ErrorWindows().empty());
}

TEST(LoadPickupCatalogue, AMissingFileEmptiesTheListWithLinesAndAWindow) {
    sim::Host host;
    host.WriteFile("Kestrin/Objects/Pickups.xml", kPickups);
    LoadPickupCatalogue();
    ASSERT_EQ(PickupCatalogue.size(), 2u);
    std::filesystem::remove(host.WorkDir() / "Kestrin/Objects/Pickups.xml");
    LoadPickupCatalogue();
    EXPECT_TRUE(PickupCatalogue.empty());
    std::vector<std::string> lines = host.LogLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{
                  "[Error] ----------------------------[Error]----------------------------",
                  "[Error] | Could not parse Pickups.xml", "[Error] | Error code:3",
                  "[Error] ---------------------------------------------------------------"}));
    EXPECT_EQ(ErrorWindows(),
              (std::vector<Window>{
                  {"Error", "Failed to load Pickups.xml Please make sure the file exist"}}));
}

TEST(LoadPickupCatalogue, AWrongRootEmptiesTheListWithItsWindow) {
    sim::Host host;
    host.WriteFile("Kestrin/Objects/Pickups.xml",
                   "<list><PickupObject PickupHash=\"1\" ModelHash=\"2\"/></list>");
    LoadPickupCatalogue();
    EXPECT_TRUE(PickupCatalogue.empty());
    EXPECT_EQ(host.LogLines(),
              (std::vector<std::string>{
                  "[Error] ----------------------------[Error]----------------------------",
                  "[Error] Pickups.xml - Expected List to be the root. Root is: list",
                  "[Error] ---------------------------------------------------------------"}));
    EXPECT_EQ(ErrorWindows(),
              (std::vector<Window>{{"Error", "Failed to load pickups.xml, the root is not "
                                             "correct check that the xml markup is correct."}}));
}

TEST(LoadEffectCatalogue, ReadsEveryEffectAndTwiceGivesTheSameList) {
    sim::Host host;
    host.WriteFile("Kestrin/Objects/effects.xml",
                   R"(<Effects><Effect DisplayName="Fire" asset="core" effect="fire_a"/>)"
                   R"(<Effect DisplayName="Name only"/><Effect asset="a" effect="b"/></Effects>)");
    const std::vector<EffectCatalogueEntry> expected = {
        {"Fire", "core", "fire_a"}, {"Name only", "", ""}, {"", "a", "b"}};
    LoadEffectCatalogue();
    EXPECT_EQ(EffectCatalogue, expected);
    LoadEffectCatalogue();
    EXPECT_EQ(EffectCatalogue, expected);
    EXPECT_TRUE(host.LogLines().empty());
    EXPECT_TRUE(ErrorWindows().empty());
}

TEST(LoadEffectCatalogue, AMissingOrBrokenFileEmptiesTheListWithOneLineAndNoWindow) {
    sim::Host host;
    host.WriteFile("Kestrin/Objects/effects.xml", "<x><Effect DisplayName=\"a\"/></x>");
    LoadEffectCatalogue();
    ASSERT_EQ(EffectCatalogue.size(), 1u);
    host.WriteFile("Kestrin/Objects/effects.xml", "<x><Effect DisplayName=\"a\"/>");
    LoadEffectCatalogue();
    EXPECT_TRUE(EffectCatalogue.empty());
    std::filesystem::remove(host.WorkDir() / "Kestrin/Objects/effects.xml");
    LoadEffectCatalogue();
    EXPECT_TRUE(EffectCatalogue.empty());
    EXPECT_EQ(host.LogLines(),
              (std::vector<std::string>{"[Error] Could not parse effects.xml | Error code:15",
                                        "[Error] Could not parse effects.xml | Error code:3"}));
    EXPECT_TRUE(ErrorWindows().empty());
}

} // namespace
