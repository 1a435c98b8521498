// The game fails the editor while a map loads: a model that never finishes
// loading, creation natives that answer a handle naming nothing. The map
// loads what it can, every record names a real entity, the log says what
// was left out, the editor goes on, and what loaded saves whole.
#include "FaultScene.h"

#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "files/SaveMap.h"
#include "sim/Joaat.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using faults::HasLine;
using faults::HasLineStarting;

const std::int32_t kGood = static_cast<std::int32_t>(sim::Joaat("p_good_model"));
const std::int32_t kBroken = static_cast<std::int32_t>(sim::Joaat("p_broken_model"));
constexpr std::uint64_t kCreateObject = 0x509D5878EB39E842;
constexpr std::uint64_t kCreatePed = 0xD49F9B0955C367DE;
constexpr std::uint64_t kCreateVehicle = 0xAF35D0D2583051B0;
// A handle the game never gave out.
constexpr std::int32_t kInvalidHandle = 0x7ABCDEF;

struct GameFault {
    const char* name;
    std::function<void(sim::Host&)> inject;
    std::vector<std::string> elements;
    const char* logLine; // the start of the line that names the fault
    std::size_t objects, peds, vehicles;
};

void PrintTo(const GameFault& value, std::ostream* out) {
    *out << value.name;
}

class GameFaults : public testing::TestWithParam<GameFault> {};

TEST_P(GameFaults, TheMapLoadsWhatItCanTheLogSaysWhatFailedAndTheEditorGoesOn) {
    const GameFault& fault = GetParam();
    sim::HostOptions options;
    options.neverLoadingModels = {static_cast<std::uint32_t>(kBroken)};
    sim::Host host(options);
    host.streaming().AddKnownModel(static_cast<std::uint32_t>(kGood));
    host.streaming().AddKnownModel(static_cast<std::uint32_t>(kBroken));
    fault.inject(host);
    host.WriteFile("Kestrin/settings.xml", faults::kWholeSettings);
    host.WriteFile("Kestrin/Maps/Autoload/faulty.xml", faults::MapText(fault.elements));

    faults::Start(host);

    const auto log = host.LogLines();
    EXPECT_TRUE(HasLine(log, "[Note] | Load successfull.")) << fault.name;
    EXPECT_TRUE(HasLineStarting(log, fault.logLine)) << fault.name;
    EXPECT_EQ(PlacedObjects.size(), fault.objects);
    EXPECT_EQ(PlacedPeds.size(), fault.peds);
    EXPECT_EQ(PlacedVehicles.size(), fault.vehicles);
    faults::ExpectEveryRecordExists(host);
    faults::ExpectEditorRuns(host);

    // What did load is saved whole.
    SaveMap("afterfault");
    const std::string saved = host.ReadFile("Kestrin/Maps/afterfault.xml");
    std::size_t count = 0;
    for (std::size_t at = saved.find("<Object "); at != std::string::npos;
         at = saved.find("<Object ", at + 1))
        ++count;
    EXPECT_EQ(count, fault.objects);
}

const auto kNothing = [](sim::Host&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, GameFaults,
    testing::Values(
        GameFault{"object model never loads",
                  kNothing,
                  {faults::ObjectElement(kBroken, 1, 2, 3), faults::ObjectElement(kGood, 4, 5, 6)},
                  "[Error] | Object could not be spawned",
                  1,
                  0,
                  0},
        GameFault{"vehicle model never loads",
                  kNothing,
                  {faults::VehicleElement(kBroken, 1), faults::ObjectElement(kGood, 4, 5, 6)},
                  "[Warning] Gave up waiting for model",
                  1,
                  0,
                  0},
        GameFault{"object creation gives an invalid handle",
                  [](sim::Host& h) { h.AnswerNativeWith(kCreateObject, kInvalidHandle); },
                  {faults::ObjectElement(kGood, 1, 2, 3)},
                  "[Error] | Object could not be spawned",
                  0,
                  0,
                  0},
        GameFault{"ped creation gives an invalid handle",
                  [](sim::Host& h) { h.AnswerNativeWith(kCreatePed, kInvalidHandle); },
                  {faults::PedElement(kGood, 1), faults::ObjectElement(kGood, 4, 5, 6)},
                  "[Error] | Ped could not be spawned",
                  1,
                  0,
                  0},
        GameFault{"vehicle creation gives an invalid handle",
                  [](sim::Host& h) { h.AnswerNativeWith(kCreateVehicle, kInvalidHandle); },
                  {faults::VehicleElement(kGood, 1), faults::ObjectElement(kGood, 4, 5, 6)},
                  "[Error] | Vehicle could not be spawned",
                  1,
                  0,
                  0}),
    [](const testing::TestParamInfo<GameFault>& info) {
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
