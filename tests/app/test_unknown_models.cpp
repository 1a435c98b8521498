// Models the game does not have: hash 0 and a hash that names no model stay
// unknown even where every catalogue model is known (as in kestrin-sim), so
// the editor's "model does not exist" paths run.
#include "mainloop/Entry.h"
#include "sim/Host.h"
#include "sim/Joaat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr std::uint32_t kNoModel = 0x12345678u;

TEST(UnknownModels, HashZeroAndMarkedHashesAreNoModels) {
    sim::Host host;
    host.streaming().assumeAllKnown = true;
    host.streaming().NotAModel(kNoModel);
    const std::uint32_t barrel = sim::Joaat("p_barrel010x");
    for (std::uint32_t model : {0u, kNoModel, barrel}) {
        host.streaming().Request(model, host.Now());
        EXPECT_EQ(host.streaming().IsKnown(model), model == barrel) << model;
        EXPECT_EQ(host.streaming().IsLoaded(model, host.Now() + 1000), model == barrel) << model;
    }
}

TEST(UnknownModels, AMapWithThemPlacesOnlyItsRealObjects) {
    sim::HostOptions options;
    options.modelLoadMs = 0;
    sim::Host host(options);
    host.streaming().assumeAllKnown = true;
    host.streaming().NotAModel(kNoModel);
    const std::int32_t barrel = static_cast<std::int32_t>(sim::Joaat("p_barrel010x"));
    host.WriteFile("Kestrin/Maps/Autoload/three.xml",
                   "<Map>\n"
                   "  <Object Hash=\"0\" Position_x=\"1\" Position_y=\"0\" Position_z=\"0\"/>\n"
                   "  <Object Hash=\"" +
                       std::to_string(static_cast<std::int32_t>(kNoModel)) +
                       "\" Position_x=\"2\" Position_y=\"0\" Position_z=\"0\"/>\n"
                       "  <Object Hash=\"" +
                       std::to_string(barrel) +
                       "\" Position_x=\"3\" Position_y=\"0\" Position_z=\"0\"/>\n"
                       "</Map>\n");
    host.StartLibrary(DllMain);
    host.RunFor(3000);
    const std::vector<std::string> log = host.LogLines();
    auto logged = [&](const std::string& line) {
        return std::find(log.begin(), log.end(), line) != log.end();
    };
    EXPECT_TRUE(logged("[Warning] Model dont exist hash:0"));
    EXPECT_TRUE(logged("[Warning] Model dont exist hash:" + std::to_string(kNoModel)));
    int objects = 0;
    for (const auto& [handle, e] : host.world().Entities())
        if (e.kind == sim::EntityKind::Object) {
            ++objects;
            EXPECT_EQ(e.model, static_cast<std::uint32_t>(barrel));
        }
    EXPECT_EQ(objects, 1);
}

} // namespace
