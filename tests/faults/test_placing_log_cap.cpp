// A map whose entities the game cannot make writes the first 1,000 lines
// about them and then one line saying how many more there were, once the
// whole map is placed; each load counts afresh.
#include "FaultScene.h"

#include "editor_state/Vehicle.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "files/LoadMap.h"
#include "sim/Joaat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Models the game does not know, and a wagon it knows but loads slowly.
constexpr std::int32_t kUnknownObject = 7700001;
constexpr std::int32_t kUnknownPed = 7700002;
const std::int32_t kWagon = static_cast<std::int32_t>(sim::Joaat("wagon02x"));

const std::string kModelMissing =
    "[Warning] Model dont exist hash:" + std::to_string(kUnknownObject);
const std::string kNotSpawned =
    "[Error] | Object could not be spawned, hash:" + std::to_string(kUnknownObject);
const std::string kPedMissing =
    "[Error] LoadMap: The Ped model cant be requested! Hash:" + std::to_string(kUnknownPed);

std::string Summary(std::size_t more) {
    return "[Error] ... and " + std::to_string(more) +
           " more lines about entities this map could not place, not written";
}

// `objects` unknown objects, then (when `wagon`) a wagon whose model takes
// frames to load, then `peds` peds of an unknown model.
std::string BrokenMap(int objects, bool wagon, int peds) {
    std::vector<std::string> elements;
    for (int i = 0; i < objects; ++i)
        elements.push_back(faults::ObjectElement(kUnknownObject, static_cast<float>(i % 100),
                                                 static_cast<float>(i / 100), 0));
    if (wagon)
        elements.push_back(faults::VehicleElement(kWagon, 3));
    for (int i = 0; i < peds; ++i)
        elements.push_back(faults::PedElement(kUnknownPed, static_cast<float>(i)));
    return faults::MapText(elements);
}

// The log lines of the load of `path`, from its "Starting to load map:" on.
std::vector<std::string> LinesOfLoad(sim::Host& host, const std::string& path) {
    std::vector<std::string> lines = host.LogLines();
    const auto start = std::find(lines.begin(), lines.end(), "[Note] Starting to load map:" + path);
    if (start == lines.end())
        return {};
    return std::vector<std::string>(start, lines.end());
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

bool IsSummary(const std::string& line) {
    return line.rfind("[Error] ... and ", 0) == 0;
}

struct Load {
    const char* name;
    int objects;
    bool wagon;
    int peds;
    // What the load writes.
    std::size_t modelMissing, notSpawned, pedMissing;
    std::size_t leftOut; // 0: no summary line
};

TEST(PlacingLogCap, EachLoadWritesItsFirstThousandLinesAndThenHowManyMore) {
    const Load loads[] = {
        // 3,000 lines about the objects and 10 about the peds, past a wait
        // of several frames for the wagon: 500 pairs written, the rest
        // counted, and the count written once the peds are placed.
        {"autoload.xml", 1500, true, 10, 500, 500, 0, 2010},
        // The next load starts from 0.
        {"second.xml", 1200, false, 0, 500, 500, 0, 1400},
        // Under the cap: every line, no summary.
        {"small.xml", 3, false, 2, 3, 3, 2, 0},
        // Exactly at the cap: every line, no summary.
        {"full.xml", 500, false, 0, 500, 500, 0, 0},
        // One past it.
        {"over.xml", 500, false, 1, 500, 500, 0, 1},
    };
    sim::Host host;
    host.streaming().AddKnownModel(static_cast<std::uint32_t>(kWagon));
    host.streaming().loadDelayMs = 200;
    host.WriteFile("Kestrin/settings.xml", faults::kWholeSettings);
    host.WriteFile("Kestrin/Maps/Autoload/autoload.xml",
                   BrokenMap(loads[0].objects, loads[0].wagon, loads[0].peds));

    for (const Load& load : loads) {
        SCOPED_TRACE(load.name);
        std::string path = std::string("Kestrin/Maps/") + load.name;
        if (&load == &loads[0]) {
            path = "Kestrin/Maps/Autoload/autoload.xml";
            faults::Start(host);
            ASSERT_EQ(PlacedVehicles.size(), 1u) << "the wagon waited for";
        } else {
            host.WriteFile(path, BrokenMap(load.objects, load.wagon, load.peds));
            ASSERT_TRUE(LoadMap(path));
        }
        EXPECT_TRUE(PlacedObjects.empty());
        EXPECT_TRUE(PlacedPeds.empty());

        const std::vector<std::string> lines = LinesOfLoad(host, path);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(Count(lines, kModelMissing), load.modelMissing);
        EXPECT_EQ(Count(lines, kNotSpawned), load.notSpawned);
        EXPECT_EQ(Count(lines, kPedMissing), load.pedMissing);
        const auto summaries = std::count_if(lines.begin(), lines.end(), IsSummary);
        if (load.leftOut == 0) {
            EXPECT_EQ(summaries, 0);
            continue;
        }
        ASSERT_EQ(summaries, 1);
        // The lines come in the elements' order, and the count after all
        // of them.
        const auto summary = std::find_if(lines.begin(), lines.end(), IsSummary);
        EXPECT_EQ(*summary, Summary(load.leftOut));
        EXPECT_EQ(*std::prev(summary), kNotSpawned);
        const auto first = std::find(lines.begin(), lines.end(), kModelMissing);
        ASSERT_NE(first, lines.end());
        EXPECT_EQ(*std::next(first), kNotSpawned) << "each object's pair, in order";
        EXPECT_EQ(std::count_if(lines.begin(), summary,
                                [](const std::string& l) {
                                    return l == kModelMissing || l == kNotSpawned ||
                                           l == kPedMissing;
                                }),
                  1000)
            << "the first thousand lines, all before the count";
    }
}

} // namespace
