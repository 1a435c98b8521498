// The natives behind the camera operations of the wrapper types (gameplay
// camera position and rotation, shaking, attaching and detaching cameras):
// their argument orders and the simulated game's answers.
#include "host/ScriptCameraNatives.h"
#include "sim/Host.h"
#include "tests/library/NativeSteps.h"

#include <gtest/gtest.h>

namespace {

using namespace librarytest;
using namespace librarytest::steps;

// Exercises camera natives from two sides: which native calls a wrapper issues with which
// arguments, and what the simulated game holds afterwards. Each test gets a new host with one
// scripted camera and one ped, and works on those two handles. The first test only compares call
// sequences; the second calls the same wrappers and then reads the camera back from the host.
class CameraWrapperNatives : public ::testing::Test {
protected:
    sim::Host host;
    int cam = 0;
    int ped = 0;

    void SetUp() override {
        cam = game::camera::CreateCamByType(26379945, true);
        ped = host.world().CreateEntity(sim::EntityKind::Ped, 9, {0, 0, 0});
    }
    const sim::Camera& Cam() { return *host.cameras().Find(cam); }
};

TEST_F(CameraWrapperNatives, ArgumentOrders) {
    // Lambdas can't capture data members by name, so the handles are copied into locals that the
    // cases capture by value.
    int c = cam, p = ped;
    std::vector<SequenceCase> cases = {
        {"gameplay position",
         [] { game::camera::GetGameplayCamCoord(); },
         {{0x595320200B98596E, {}}}},
        {"gameplay rotation",
         [] { game::camera::GetGameplayCamRot(0); },
         {{0x0252D2B5582957A6, {I(0)}}}},
        {"shake",
         [c] { game::camera::ShakeCam(c, "HAND_SHAKE", 0.5f); },
         {{0xF9A7BCF5D050D4E7, {I(c), kText, F(0.5f)}}}},
        {"is shaking", [c] { game::camera::IsCamShaking(c); }, {{0x2EEB402BD7320159, {I(c)}}}},
        {"attach to entity",
         [c, p] { game::camera::AttachCamToEntity(c, p, 1.0f, 2.0f, 3.0f, true); },
         {{0xFDC0DF7F6FB0A592, {I(c), I(p), F(1.0f), F(2.0f), F(3.0f), I(1)}}}},
        {"attach to bone",
         [c, p] { game::camera::AttachCamToPedBone(c, p, 21030, 0.1f, 0.2f, 0.3f, false); },
         {{0xDFC1E4A44C0324CA, {I(c), I(p), I(21030), F(0.1f), F(0.2f), F(0.3f), I(0)}}}},
        {"detach", [c] { game::camera::DetachCam(c); }, {{0x05B41DDBEB559556, {I(c)}}}},
    };
    RunSequenceCases(host, cases);
}

TEST_F(CameraWrapperNatives, GameplayCameraShakeAndAttachment) {
    // The components differ from each other, so a mixed-up order would show: 8 can only come from
    // y and 270 only from z.
    host.cameras().gameplayPosition = {7.0f, 8.0f, 9.0f};
    host.cameras().gameplayRotation = {-10.0f, 0.0f, 270.0f};
    EXPECT_EQ(game::camera::GetGameplayCamCoord().y, 8.0f);
    EXPECT_EQ(game::camera::GetGameplayCamRot(0).z, 270.0f);

    EXPECT_FALSE(game::camera::IsCamShaking(cam));
    game::camera::ShakeCam(cam, "HAND_SHAKE", 0.75f);
    EXPECT_TRUE(game::camera::IsCamShaking(cam));
    EXPECT_EQ(Cam().shakeType, "HAND_SHAKE");
    EXPECT_EQ(Cam().shakeAmplitude, 0.75f);

    game::camera::AttachCamToPedBone(cam, ped, 21030, 0.0f, 0.5f, 0.7f, true);
    EXPECT_EQ(Cam().attachedTo, ped);
    EXPECT_EQ(Cam().attachedBone, 21030);
    EXPECT_EQ(Cam().attachOffset.z, 0.7f);
    // Attached again without detaching first. The second attachment must replace the first one
    // whole: the bone falls back from 21030 to -1 and the offset's y goes from 0.5 to -3. Only
    // after that does detaching bring the entity handle to 0.
    game::camera::AttachCamToEntity(cam, ped, 0.0f, -3.0f, 1.0f, false);
    EXPECT_EQ(Cam().attachedBone, -1);
    EXPECT_EQ(Cam().attachOffset.y, -3.0f);
    game::camera::DetachCam(cam);
    EXPECT_EQ(Cam().attachedTo, 0);
}

} // namespace
