// The camera's view direction, the ray casts and the screen text.
#include "host/Raycast.h"
#include "host/ScreenText.h"
#include "sim/Host.h"
#include "tests/host/JournalMatch.h"

#include <gtest/gtest.h>

namespace {

struct DirectionCase {
    Vector3 rotation;
    Vector3 direction;
};

TEST(CameraDirection, FromPitchAndYaw) {
    sim::Host host;
    for (const DirectionCase& c :
         std::vector<DirectionCase>{{{0, 0, 0}, {0, 1, 0}},
                                    {{90, 0, 0}, {0, 0, 1}},
                                    {{0, 0, 90}, {-1, 0, 0}},
                                    {{-90, 0, 0}, {0, 0, -1}},
                                    {{-90, 0, 137}, {0, 0, -1}},
                                    {{0, 0, 180}, {0, -1, 0}},
                                    {{45, 0, 0}, {0, 0.70710677f, 0.70710677f}}}) {
        sim::Camera& cam = host.cameras().Add(host.world().NewHandle(), 0);
        cam.rotation = {c.rotation.x, c.rotation.y, c.rotation.z};
        Vector3 d = GetCameraDirection(cam.handle);
        EXPECT_NEAR(d.x, c.direction.x, 1e-6) << c.rotation.x << "," << c.rotation.z;
        EXPECT_NEAR(d.y, c.direction.y, 1e-6) << c.rotation.x << "," << c.rotation.z;
        EXPECT_NEAR(d.z, c.direction.z, 1e-6) << c.rotation.x << "," << c.rotation.z;
    }
}

class Rays : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Camera& cam = host.cameras().Add(host.world().NewHandle(), 0);
        cam.position = {0, -10, 1};
        camera = cam.handle;
        sim::Entity& player = *host.world().Find(host.world().PlayerPed());
        player.position = {0, 0, 1};
    }
    sim::Host host;
    Handle camera = 0;
};

TEST_F(Rays, FromCameraNeverReportsThePlayersPed) {
    Handle behind = host.world().CreateEntity(sim::EntityKind::Object, 5, {0, 6, 1});
    RayHit hit = RaycastFromCamera(100.0f, camera);
    EXPECT_EQ(hit.hit, 1);
    EXPECT_EQ(hit.entity, behind);
    EXPECT_NEAR(hit.end.y, 5.5f, 1e-4);
    const sim::JournalEntry probe = host.journal().CallsTo(0x377906D8A31E5586).back();
    EXPECT_EQ(static_cast<std::int32_t>(probe.args[6]), -1);
    EXPECT_EQ(static_cast<std::int32_t>(probe.args[7]), host.world().PlayerPed());
    EXPECT_EQ(probe.args[8], 1u);
}

TEST_F(Rays, FromCameraWithNothingBeyondThePlayerHitsNothing) {
    RayHit hit = RaycastFromCamera(100.0f, camera);
    EXPECT_EQ(hit.hit, 0);
    EXPECT_EQ(hit.entity, 0);
    EXPECT_EQ(hit.end.x, 0.0f);
    EXPECT_EQ(hit.end.y, 0.0f);
    EXPECT_EQ(hit.normal.z, 0.0f);
}

TEST_F(Rays, FilteredUsesTheCallersFlagsAndIgnoredEntity) {
    Handle preview = host.world().CreateEntity(sim::EntityKind::Object, 5, {0, -5, 1});
    RayHit hit = RaycastFromCameraFiltered(200.0f, 4, camera, preview);
    EXPECT_EQ(hit.entity, host.world().PlayerPed()); // only the preview is ignored
    const sim::JournalEntry probe = host.journal().CallsTo(0x377906D8A31E5586).back();
    EXPECT_EQ(probe.args[6], 4u);
    EXPECT_EQ(static_cast<std::int32_t>(probe.args[7]), preview);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(static_cast<std::uint32_t>(probe.args[4])), 190.0f);
}

TEST_F(Rays, BetweenTwoPointsDownToTheGround) {
    RayHit hit = RaycastBetween({5, 5, 20}, {5, 5, -20}, 0);
    EXPECT_EQ(hit.hit, 1);
    EXPECT_EQ(hit.entity, 0);
    EXPECT_NEAR(hit.end.z, 0.0f, 1e-5);
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-5);
    EXPECT_EQ(host.journal().CallsTo(0x377906D8A31E5586).back().args[6], 0xFFFFFFFFu);
}

TEST(ScreenText, OneWhiteLineStartingAtX) {
    sim::Host host;
    DrawScreenText("Beta v 0.1.6.1", 0.233f, 0.725f, 0.3f);
    std::vector<std::uint64_t> hashes = testing_support::HashesSince(host, 0);
    EXPECT_EQ(hashes, (std::vector<std::uint64_t>{0x4170B650590B3B00, 0x50A41AD966910F03,
                                                  0xBE5261939FBECB8C, 0x1BE39DBAA7263CA5,
                                                  0xFA925AC00EB830B9, 0xD79334A4BB99BAD1}));
    std::vector<sim::TextDraw> texts = host.CurrentFrame().Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Beta v 0.1.6.1");
    EXPECT_FLOAT_EQ(texts[0].x, 0.233f);
    EXPECT_FLOAT_EQ(texts[0].y, 0.725f);
    EXPECT_FLOAT_EQ(texts[0].style.scaleX, 0.3f);
    EXPECT_FLOAT_EQ(texts[0].style.scaleY, 0.3f);
    EXPECT_EQ(texts[0].style.colour, (sim::Colour{255, 255, 255, 255}));
    EXPECT_FALSE(texts[0].style.centred);
    for (int v : texts[0].style.effect)
        EXPECT_EQ(v, 0);
}

} // namespace
