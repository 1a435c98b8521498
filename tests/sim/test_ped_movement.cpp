// Peds carry out their movement tasks frame by frame: they walk, run or
// sprint toward the goal at the pace of the task's move speed, face where they
// go, stand once there, follow a target that moves on, wander around where
// they began, flee until far enough, and stop when the task is cleared or
// replaced.
#include "RawNatives.h"

#include "sim/Host.h"
#include "sim/Joaat.h"
#include "sim/PedMovement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using simtest::Call;
using simtest::F;

constexpr std::uint64_t kGoToEntity = 0x6A071245EB0D1882;
constexpr std::uint64_t kGoStraightTo = 0xD76B57B44F1E6F8B;
constexpr std::uint64_t kGoToCoord = 0x5BC448CB78FA3E88;
constexpr std::uint64_t kGoToEntityOffset = 0xE39B4FF4FDEBDE27;
constexpr std::uint64_t kFollowNavMesh = 0x15D3A79D4E44B913;
constexpr std::uint64_t kTurnToFace = 0x5AD23D40115353AC;
constexpr std::uint64_t kWander = 0xBB9CE077274F6A1B;
constexpr std::uint64_t kWanderSwim = 0x527EA3DB8BC7F03B;
constexpr std::uint64_t kFleePed = 0x22B0D0E37CCB840D;
constexpr std::uint64_t kFleeCoord = 0x94587F17E9C365D5;
constexpr std::uint64_t kPause = 0xE73A266DB0CA9042;
constexpr std::uint64_t kClearTasks = 0xAAA34F8A7CB32098;
constexpr std::uint64_t kIsWalking = 0xDE4C184B2B9B071A;
constexpr std::uint64_t kIsRunning = 0xC5286FFC176F28A2;
constexpr std::uint64_t kIsStill = 0xAC29253EEF8F0180;
constexpr std::uint64_t kIsFleeing = 0xBBCCE00B381F8482;

constexpr float kFrameSeconds = 0.016f;

float Flat(sim::Vec3 a, sim::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The heading that faces from `a` to `b` (0 faces +y, 90 faces -x).
float HeadingTo(sim::Vec3 a, sim::Vec3 b) {
    return std::atan2(-(b.x - a.x), b.y - a.y) * 57.29578f;
}

bool Asks(std::uint64_t hash, std::int32_t ped) {
    return simtest::Int(Call(hash, ped)) != 0;
}

struct Scene {
    sim::Host host;
    std::int32_t ped = 0;
    std::int32_t other = 0;
    Scene() {
        ped = host.world().CreateEntity(sim::EntityKind::Ped, sim::Joaat("a_m_m_valfarmer_01"),
                                        {0.0f, 10.0f, 0.0f});
        other = host.world().CreateEntity(sim::EntityKind::Ped, sim::Joaat("a_c_cow"),
                                          {8.0f, 16.0f, 0.0f});
    }
    sim::Entity& Ped() { return *host.world().Find(ped); }
    sim::Entity& Other() { return *host.world().Find(other); }
};

// A task given, frames run, and where the ped must be then.
struct GoCase {
    const char* name;
    std::function<void(Scene&)> give;
    std::function<sim::Vec3(Scene&)> goal; // where it heads
    float pace;                            // metres a second
    float stopsWithin;                     // how near the goal it stands
    std::uint64_t gaitQuery;               // walking or running
};

// Go-to tasks: after a second the ped is nearer the goal by a second's pace
// and faces it; given time, it arrives, stands, and stays.
TEST(PedMovement, GoToTasksWalkOrRunToTheirGoalAndStandThere) {
    const GoCase cases[] = {
        {"GoToCoord, the editor's speed 100: a sprint",
         [](Scene& s) { Call(kGoToCoord, s.ped, F(10), F(10), F(0), F(100), -1, 0, 0, F(0)); },
         [](Scene&) {
             return sim::Vec3{10, 10, 0};
         },
         sim::kSprintPace, sim::kArrivalDistance, kIsRunning},
        {"GoStraightTo at speed 1: a walk",
         [](Scene& s) { Call(kGoStraightTo, s.ped, F(-6), F(2), F(0), F(1), -1, 0, 0, 0); },
         [](Scene&) {
             return sim::Vec3{-6, 2, 0};
         },
         sim::kWalkPace, sim::kArrivalDistance, kIsWalking},
        {"FollowNavMesh at speed 2 stops at its stopping range",
         [](Scene& s) {
             Call(kFollowNavMesh, s.ped, F(0), F(-8), F(0), F(2), -1, F(3), 0, F(40000));
         },
         [](Scene&) {
             return sim::Vec3{0, -8, 0};
         },
         sim::kRunPace, 3.0f, kIsRunning},
        {"GoToPlayer's go-to-entity stops a metre short",
         [](Scene& s) { Call(kGoToEntity, s.ped, s.other, -1, F(1), F(100), F(1073741824), 0); },
         [](Scene& s) { return s.Other().position; }, sim::kSprintPace, 1.0f, kIsRunning},
        {"GoToEntityWithOffset: 2 m ahead of a target facing -x, walking",
         [](Scene& s) {
             s.Other().rotation.z = 90.0f;
             Call(kGoToEntityOffset, s.ped, s.other, 0, F(0), F(2), F(0), -1);
         },
         [](Scene& s) {
             return s.Other().position + sim::Vec3{-2, 0, 0};
         },
         sim::kWalkPace, sim::kArrivalDistance, kIsWalking},
    };
    for (const GoCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        c.give(s);
        const sim::Vec3 goal = c.goal(s);
        const sim::Vec3 start = s.Ped().position;
        const float before = Flat(start, goal);

        s.host.RunFrames(50); // 0.8 s
        const float after = Flat(s.Ped().position, goal);
        EXPECT_NEAR(before - after, c.pace * 50 * kFrameSeconds, 0.01f);
        EXPECT_NEAR(s.Ped().rotation.z, HeadingTo(start, goal), 0.5f) << "faces where it goes";
        EXPECT_TRUE(Asks(c.gaitQuery, s.ped));
        EXPECT_FALSE(Asks(kIsStill, s.ped));
        EXPECT_EQ(s.Ped().position.z, start.z) << "on the ground";

        s.host.RunFor(static_cast<std::uint32_t>(before / c.pace * 1000.0f) + 500);
        const sim::Vec3 there = s.Ped().position;
        EXPECT_LE(Flat(there, goal), c.stopsWithin + 0.001f);
        EXPECT_GE(Flat(there, goal), c.stopsWithin - c.pace * kFrameSeconds - 0.001f)
            << "stops when it gets there, not past it";
        EXPECT_TRUE(s.Ped().behaviour.task.move.arrived);
        EXPECT_TRUE(Asks(kIsStill, s.ped));
        s.host.RunFrames(60);
        EXPECT_EQ(s.Ped().position.x, there.x) << "stays";
        EXPECT_EQ(s.Ped().position.y, there.y);
    }
}

// A follower stands by its target and walks on when the target moves off;
// a target that goes ends the task's walk.
TEST(PedMovement, AFollowerGoesAfterItsTargetUntilTheTargetIsGone) {
    Scene s;
    Call(kGoToEntity, s.ped, s.other, -1, F(1), F(1), F(0), 0);
    s.host.RunFor(10000);
    ASSERT_TRUE(s.Ped().behaviour.task.move.arrived);
    s.Other().position = {20.0f, 30.0f, 0.0f};
    s.host.RunFrames(2);
    EXPECT_FALSE(s.Ped().behaviour.task.move.arrived) << "off again";
    EXPECT_TRUE(Asks(kIsWalking, s.ped));
    s.host.RunFor(20000);
    EXPECT_NEAR(Flat(s.Ped().position, s.Other().position), 1.0f, 0.05f);

    s.Other().position = {40.0f, 30.0f, 0.0f};
    s.host.RunFrames(10);
    const sim::Vec3 left = s.Ped().position;
    ASSERT_TRUE(s.host.DeleteEntity(s.other));
    s.host.RunFrames(10);
    EXPECT_EQ(s.Ped().position.x, left.x) << "its target gone, it stands";
    EXPECT_TRUE(Asks(kIsStill, s.ped));
    EXPECT_EQ(s.Ped().behaviour.task.kind, "FollowEntity") << "the task given is still recorded";
    EXPECT_TRUE(s.host.world().movingPeds.empty());
}

TEST(PedMovement, FleeingPedsRunAwayUntilFarEnough) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> give;
        std::function<sim::Vec3(Scene&)> threat;
        float safe;
    };
    const Case cases[] = {
        {"from a ped",
         [](Scene& s) {
             s.Other().position = {0.0f, 8.0f, 0.0f};
             Call(kFleePed, s.ped, s.other, F(12), -1, 0, 0, 0);
         },
         [](Scene& s) { return s.Other().position; }, 12.0f},
        {"from a point",
         [](Scene& s) { Call(kFleeCoord, s.ped, F(3), F(10), F(0), F(9), -1, 0, 0); },
         [](Scene&) {
             return sim::Vec3{3, 10, 0};
         },
         9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        c.give(s);
        const sim::Vec3 threat = c.threat(s);
        const float before = Flat(s.Ped().position, threat);
        s.host.RunFrames(50);
        EXPECT_NEAR(Flat(s.Ped().position, threat) - before, sim::kRunPace * 50 * kFrameSeconds,
                    0.01f);
        EXPECT_NEAR(s.Ped().rotation.z, HeadingTo(threat, s.Ped().position), 0.5f) << "faces away";
        EXPECT_TRUE(Asks(kIsFleeing, s.ped));
        EXPECT_TRUE(Asks(kIsRunning, s.ped));

        s.host.RunFor(5000);
        const float safe = Flat(s.Ped().position, threat);
        EXPECT_GE(safe, c.safe);
        EXPECT_LE(safe, c.safe + sim::kRunPace * kFrameSeconds + 0.001f);
        EXPECT_FALSE(Asks(kIsFleeing, s.ped)) << "safe";
        EXPECT_TRUE(Asks(kIsStill, s.ped));
    }
}

// A wanderer walks from point to point around where the wander began,
// never farther than the farthest point, the same way each time.
TEST(PedMovement, AWandererWalksAroundWhereItBeganTheSameWayEachRun) {
    auto run = [](std::vector<sim::Vec3>& trail) {
        Scene s;
        Call(kWander, s.ped, F(40000), 0);
        const sim::Vec3 centre = s.Ped().position;
        float farthest = 0.0f;
        for (int second = 0; second < 60; ++second) {
            s.host.RunFor(1000);
            trail.push_back(s.Ped().position);
            farthest = std::fmax(farthest, Flat(s.Ped().position, centre));
            EXPECT_TRUE(Asks(kIsWalking, s.ped)) << second;
        }
        EXPECT_LE(farthest, sim::kWanderFarthest + 0.01f);
        EXPECT_GE(farthest, sim::kWanderNearest - sim::kArrivalDistance);
        EXPECT_GE(s.Ped().behaviour.task.move.legs, 3) << "from point to point";
        EXPECT_EQ(s.Ped().looks.task, sim::PedTask::Wander) << "the map's task, as before";
    };
    std::vector<sim::Vec3> first, second;
    run(first);
    run(second);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x) << i;
        EXPECT_EQ(first[i].y, second[i].y) << i;
    }
    for (int leg = 0; leg < 20; ++leg) {
        const float reach = Flat(sim::WanderPoint(0x123, {}, leg), {});
        EXPECT_GE(reach, sim::kWanderNearest - 0.001f) << leg;
        EXPECT_LE(reach, sim::kWanderFarthest + 0.001f) << leg;
    }
}

TEST(PedMovement, TurnToFaceTurnsInPlace) {
    Scene s;
    const sim::Vec3 at = s.Ped().position;
    Call(kTurnToFace, s.ped, s.other, -1, F(0), F(0), F(0));
    s.host.RunFrames(1);
    EXPECT_NEAR(s.Ped().rotation.z, HeadingTo(at, s.Other().position), 0.01f);
    s.Other().position = {-5.0f, 10.0f, 0.0f};
    s.host.RunFrames(1);
    EXPECT_NEAR(s.Ped().rotation.z, 90.0f, 0.01f) << "keeps facing it";
    EXPECT_EQ(s.Ped().position.x, at.x);
    EXPECT_EQ(s.Ped().position.y, at.y);
}

// What stops a walk: clearing the tasks, a new task, freezing; and what does
// not move at all: a swim wander on dry land, the player's own ped.
TEST(PedMovement, ClearingReplacingOrFreezingStopsTheWalk) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> stop;
        const char* kindAfter;
    };
    const Case cases[] = {
        {"cleared", [](Scene& s) { Call(kClearTasks, s.ped, 1, 1); }, ""},
        {"paused, as the open editor pauses placed peds", [](Scene& s) { Call(kPause, s.ped, 30); },
         "Pause"},
        {"a swim wander instead", [](Scene& s) { Call(kWanderSwim, s.ped, F(10)); }, "WanderSwim"},
        {"frozen", [](Scene& s) { s.Ped().frozen = true; }, "GoToCoord"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        Call(kGoToCoord, s.ped, F(30), F(10), F(0), F(1), -1, 0, 0, F(0));
        s.host.RunFrames(30);
        ASSERT_TRUE(Asks(kIsWalking, s.ped));
        c.stop(s);
        s.host.RunFrames(1);
        const sim::Vec3 stopped = s.Ped().position;
        s.host.RunFrames(120);
        EXPECT_EQ(s.Ped().position.x, stopped.x);
        EXPECT_EQ(s.Ped().position.y, stopped.y);
        EXPECT_TRUE(Asks(kIsStill, s.ped));
        EXPECT_EQ(s.Ped().behaviour.task.kind, c.kindAfter);
    }

    Scene s;
    const std::int32_t player = s.host.world().PlayerPed();
    Call(kGoToCoord, player, F(10), F(10), F(0), F(1), -1, 0, 0, F(0));
    s.host.RunFrames(60);
    EXPECT_EQ(s.host.world().Find(player)->position.x, 0.0f) << "the player moves the player";
}

TEST(PedMovement, TheTaskIsDescribedWithWhereItGoesAndHow) {
    Scene s;
    EXPECT_EQ(sim::DescribePedTask(s.Ped()), "none");
    Call(kGoToCoord, s.ped, F(3), F(10), F(0), F(1), -1, 0, 0, F(0));
    EXPECT_EQ(sim::DescribePedTask(s.Ped()), "GoToCoord to 3.0, 10.0, 0.0, starting");
    s.host.RunFrames(1);
    EXPECT_EQ(sim::DescribePedTask(s.Ped()), "GoToCoord to 3.0, 10.0, 0.0, walking");
    s.host.RunFor(4000);
    EXPECT_EQ(sim::DescribePedTask(s.Ped()), "GoToCoord to 3.0, 10.0, 0.0, arrived");
    Call(kGoToEntity, s.ped, s.other, -1, F(1), F(100), F(0), 0);
    s.host.RunFrames(1);
    EXPECT_EQ(sim::DescribePedTask(s.Ped()),
              "FollowEntity " + std::to_string(s.other) + ", sprinting");
    Call(kFleeCoord, s.ped, F(0), F(0), F(0), F(100), -1, 0, 0);
    s.host.RunFrames(1);
    EXPECT_EQ(sim::DescribePedTask(s.Ped()), "FleeCoord from 0.0, 0.0, 0.0, running");
    Call(kPause, s.ped, 30);
    EXPECT_EQ(sim::DescribePedTask(s.Ped()), "Pause");
}

} // namespace

// The paces are the game's own numbers, written here as numbers rather than
// the simulation's constants, so that a changed constant shows: by the move
// speed a task takes, below 1.5 (and 0 or less) a walk of 1.2 m/s, from 1.5
// a run of 3 m/s, from 2.5 a sprint of 5.5 m/s; a wanderer walks and a
// fleeing ped runs.
TEST(PedMovement, PacesAreTheGamesWalkRunAndSprintInMetresASecond) {
    struct PaceCase {
        const char* name;
        std::function<void(Scene&)> give;
        float metresPerSecond;
    };
    auto goTo = [](float speed) {
        return [speed](Scene& s) {
            Call(kGoToCoord, s.ped, F(0), F(100), F(0), F(speed), -1, 0, 0, F(0));
        };
    };
    const PaceCase cases[] = {
        {"speed -1", goTo(-1.0f), 1.2f},
        {"speed 0", goTo(0.0f), 1.2f},
        {"speed 1", goTo(1.0f), 1.2f},
        {"speed 1.49", goTo(1.49f), 1.2f},
        {"speed 1.5", goTo(1.5f), 3.0f},
        {"speed 2", goTo(2.0f), 3.0f},
        {"speed 2.49", goTo(2.49f), 3.0f},
        {"speed 2.5", goTo(2.5f), 5.5f},
        {"speed 3", goTo(3.0f), 5.5f},
        {"the editor's speed 100", goTo(100.0f), 5.5f},
        {"wandering", [](Scene& s) { Call(kWander, s.ped, F(40000), 0); }, 1.2f},
        {"fleeing", [](Scene& s) { Call(kFleeCoord, s.ped, F(0), F(0), F(0), F(50), -1, 0, 0); },
         3.0f},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        const sim::Vec3 start = s.Ped().position;
        c.give(s);
        s.host.RunFrames(50); // 0.8 s of game time
        EXPECT_NEAR(Flat(s.Ped().position, start), c.metresPerSecond * 0.8f, 0.01f);
    }
}
