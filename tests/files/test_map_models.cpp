// Loading a map requests every model it uses before it places anything, so
// the game loads them side by side: a map of many models takes about the
// time of its slowest model, not the sum of them. Time here is the
// simulated game's (frames it ran while the load waited), not the machine's.
#include "files/LoadMap.h"

#include "MapsTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kModels = 100;
constexpr std::uint32_t kLoadDelayMs = 250;

std::string HundredModelMap() {
    std::string text = "<Map>\n";
    for (int i = 0; i < kModels; ++i)
        text += "<Object Hash=\"" + std::to_string(5000 + i) + "\" Position_x=\"" +
                std::to_string(i) +
                "\" Position_y=\"0\" Position_z=\"0\" Rotation_x=\"0\" Rotation_y=\"0\" "
                "Rotation_z=\"0\"/>\n";
    // Peds and vehicles of models of their own, and one more of an object's.
    text += "<Vehicle Hash=\"7000\" Position_x=\"1\" Position_y=\"2\" Position_z=\"3\" "
            "Rotation_x=\"0\" Rotation_y=\"0\"/>\n";
    text += "<Ped Hash=\"7001\" Position_x=\"1\" Position_y=\"2\" Position_z=\"3\"/>\n";
    text += "<Ped Hash=\"7001\" Position_x=\"4\" Position_y=\"5\" Position_z=\"6\"/>\n";
    return text + "</Map>\n";
}

TEST(MapModels, AHundredModelMapLoadsInAboutTheTimeOfItsSlowestModel) {
    sim::Host host;
    for (int i = 0; i < kModels; ++i)
        host.streaming().AddKnownModel(static_cast<std::uint32_t>(5000 + i));
    host.streaming().AddKnownModel(7000);
    host.streaming().AddKnownModel(7001);
    host.streaming().loadDelayMs = kLoadDelayMs;
    host.WriteFile("Kestrin/Maps/hundred.xml", HundredModelMap());

    const std::uint64_t before = host.Frame();
    ASSERT_TRUE(LoadMap("Kestrin/Maps/hundred.xml"));
    const std::uint64_t waited = (host.Frame() - before) * host.FrameMs();
    // One model's delay and a few frames; one after the other it would be
    // a hundred times that.
    EXPECT_LE(waited, kLoadDelayMs + 4 * host.FrameMs());
    EXPECT_GE(waited, kLoadDelayMs) << "the models do take their time";

    // Everything is placed, in the file's order.
    ASSERT_EQ(PlacedObjects.size(), static_cast<std::size_t>(kModels));
    for (int i = 0; i < kModels; ++i)
        EXPECT_EQ(PlacedObjects[static_cast<std::size_t>(i)]->Hash, 5000 + i);
    EXPECT_EQ(PlacedVehicles.size(), 1u);
    EXPECT_EQ(PlacedPeds.size(), 2u);
    // Each model was asked for once up front; the placing steps ask again.
    EXPECT_GE(host.streaming().RequestCount(5000), 1);
    EXPECT_LE(host.streaming().RequestCount(5000), 2);
    EXPECT_LE(host.streaming().RequestCount(7001), 3);
}

TEST(MapModels, ModelsTheGameDoesNotKnowAreNotRequested) {
    sim::Host host;
    host.streaming().AddKnownModel(5000);
    host.WriteFile("Kestrin/Maps/unknown.xml", "<Map><Object Hash=\"5000\"/><Object Hash=\"6666\"/>"
                                               "<Ped Hash=\"6667\"/></Map>");
    ASSERT_TRUE(LoadMap("Kestrin/Maps/unknown.xml"));
    EXPECT_EQ(host.streaming().RequestCount(6666), 0);
    EXPECT_EQ(host.streaming().RequestCount(6667), 0);
    EXPECT_GE(host.streaming().RequestCount(5000), 1);
}

} // namespace
