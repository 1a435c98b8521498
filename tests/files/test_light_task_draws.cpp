// A light's async task sets the light's own fields (range, intensity, colour,
// position) while the script thread draws frames from them: the two threads
// share those fields and nothing else orders them (the frames run no script
// meanwhile). A ThreadSanitizer build reports any of those reads or writes
// that is not an atomic access. The frames draw what the task set: its last
// values in the end, and a range that, as the task only raises it, never
// goes back from one frame to the next.
#include "editor_state/Editor.h"
#include "entities/ScriptRunners.h"
#include "entities/pLight.h"
#include "files/LoadMap.h"
#include "sim/Clock.h"
#include "sim/Host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kSteps = 2000;
constexpr float kStartRange = 5.0f;

// Starts its task on its first run; the task sets every field of the light
// kSteps times, reading the range and position back each time (a light's
// script reads no field of a Vector3), and ends.
std::string SettingScript() {
    return "global fresh = false\n"
           "try { eval(\"started\") } catch (e) { fresh = true }\n"
           "if (fresh) { eval(\"global started = 0\") }\n"
           "if (started == 0) {\n"
           "  started = 1\n"
           "  var t = async(fun[Light]() {\n"
           "    for (var i = 1; i <= " +
           std::to_string(kSteps) +
           "; ++i) {\n"
           "      Light.SetRange(Light.GetRange() + 1.0)\n"
           "      Light.SetIntensity(i * 1.0)\n"
           "      Light.SetColor(i % 256, (i * 7) % 256, (i * 13) % 256)\n"
           "      var p = Light.GetPosition()\n"
           "      Light.SetPosition(1.0, 1.0, i * 0.125)\n"
           "    }\n"
           "  })\n"
           "}\n";
}

class LightTaskDraws : public ::testing::Test {
protected:
    static sim::HostOptions Options() {
        sim::HostOptions options;
        options.modelLoadMs = 0;
        return options;
    }
    // Nothing of the light's task runs on past the test.
    void TearDown() override { Editor::Get().UnloadMap(); }

    sim::Host host{Options()};
};

TEST_F(LightTaskDraws, FramesDrawWhatTheLightsTaskSetsAsItSetsIt) {
    host.WriteFile("Kestrin/scripts/setting.chai", SettingScript());
    host.WriteFile("Kestrin/Maps/light.xml",
                   "<Map>\n  <Light id=\"77\" Position_x=\"1\" Position_y=\"1\" Position_z=\"0\" "
                   "R=\"0\" G=\"0\" B=\"0\" Range=\"5\" Intensity=\"0\" "
                   "Script=\"setting.chai\"/>\n</Map>\n");
    ASSERT_TRUE(LoadMap("Kestrin/Maps/light.xml"));
    ASSERT_EQ(PlacedLights.size(), 1u);
    pLight& light = PlacedLights.front();
    ASSERT_TRUE(light.engines && light.engines->runtime);
    Editor& editor = Editor::Get();
    if (!editor.IsClosed())
        editor.Close();

    // One frame with the script due: it starts the task. The clock then
    // stands, so the frames after it draw the light without running its
    // script again, while the task goes on.
    sim::ClockAdvance(16);
    RunEntityScripts();

    std::vector<float> ranges;
    sim::LightDraw last;
    bool ended = false;
    // Until a frame drawn after the task ended (bounded: a task that never
    // ends fails the test).
    for (int frame = 0; frame < 60000 && !ended; ++frame) {
        ended = light.engines->runtime->running_tasks() == 0;
        host.lightDraws().draws.clear();
        RunEntityScripts();
        ASSERT_EQ(host.lightDraws().draws.size(), 1u) << "the light is drawn every frame";
        last = host.lightDraws().draws.front();
        ranges.push_back(last.range);
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(ended) << "the task did not end";
    EXPECT_FALSE(light.scriptStopped);
    EXPECT_TRUE(light.loggedFailure.empty()) << light.loggedFailure;
    EXPECT_EQ(last.range, kStartRange + static_cast<float>(kSteps)) << "the task's last values";
    EXPECT_EQ(last.intensity, static_cast<float>(kSteps));
    EXPECT_EQ(last.red, kSteps % 256);
    EXPECT_EQ(last.green, kSteps * 7 % 256);
    EXPECT_EQ(last.blue, kSteps * 13 % 256);
    EXPECT_EQ(last.position.x, 1.0f);
    EXPECT_EQ(last.position.y, 1.0f);
    EXPECT_EQ(last.position.z, kSteps * 0.125f);
    for (std::size_t i = 1; i < ranges.size(); ++i)
        ASSERT_LE(ranges[i - 1], ranges[i]) << "frame " << i << " drew an older range";
}

} // namespace
