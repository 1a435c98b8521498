// Scripts of placed peds calling their own ped's operations, run by the main
// loop's runner in the simulated game: tasks, animations and effects in one
// script, state, settings and looks in another, their effects read back
// from the world and the log. And the ped context binds every one of its
// own operations.
#include "entities/Binders.h"
#include "entities/ScriptRunners.h"
#include "tests/entities/EntityScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using entity_scene::Kind;
using entity_scene::Scene;

// The first placed ped's entity. At least one ped must be placed and still exist, as neither step
// is checked. The reference follows the entity through later frames.
sim::Entity& PlacedPedEntity(Scene& scene) {
    return *scene.host.world().Find(PlacedPeds.front().handle);
}

// Frames and scripts advance separately here: RunFrame moves the simulated game, RunPedScripts
// makes one pass over the ped scripts. The walking test below depends on this, as it lets many
// frames go by between two runs of a script.
void RunOnce(Scene& scene) {
    scene.host.RunFrame();
    RunPedScripts();
}

TEST(PedScripts, TasksAnimationsAndEffects) {
    Scene scene;
    // Makes this one dictionary known. The script asks for "no_such_dict" first and for this one
    // after it, so both the refusal and the success are seen in a single run.
    scene.host.assets().animDicts.AddKnown("amb_work@world_human_farmer_rake@male_a@idle_a");
    // The capitals of PLayAmbientSpeech are part of the bound name; ChaiScript tells upper from
    // lower case, so a tidied spelling would not be found.
    scene.WriteScript("tasks.chai", R"(
        Ped.GoToPlayer()
        Ped.LookAtPlayer()
        Ped.PlayAnimation("no_such_dict", "idle_a", 1)
        Ped.PlayAnimation("amb_work@world_human_farmer_rake@male_a@idle_a", "idle_c", 31)
        Ped.PLayAmbientSpeech("GREET_GENERAL", "0231_A_C_COW")
        Ped.StartLoopedParticleEffectOnBone("scr_smoke", "core", 21030, 1.5)
        Ped.BloodFountain()
        Ped.TaskLassoPed()
        Ped.set_int("point", Ped.GetScenarioPointPedIsUsing())
    )");
    scene.AddScripted(Kind::Ped, "tasks.chai");
    RunOnce(scene);

    ASSERT_FALSE(PlacedPeds.front().scriptFailed) << PlacedPeds.front().errorText;
    const sim::Entity& e = PlacedPedEntity(scene);
    const std::int32_t player = scene.host.world().PlayerPed();
    // GoToPlayer gave an earlier task, which TaskLassoPed replaced. Looking at the player is kept
    // apart from the task and so survives it, as the check of lookingAt shows.
    EXPECT_EQ(e.behaviour.task.kind, "Lasso") << "the last task given";
    EXPECT_EQ(e.behaviour.task.target, player);
    EXPECT_EQ(e.behaviour.lookingAt, player);
    EXPECT_TRUE(e.condition.animation.playing);
    // The name from the second call; the first, with the unknown dictionary, must not have started
    // "idle_a".
    EXPECT_EQ(e.condition.animation.name, "idle_c");
    ASSERT_EQ(e.behaviour.speeches.size(), 1u);
    EXPECT_EQ(e.behaviour.speeches[0].voice, "0231_A_C_COW");
    ASSERT_EQ(e.behaviour.boneEffects.size(), 1u);
    EXPECT_EQ(e.behaviour.boneEffects[0].scale, 1.5f);
    // The script passes no bone, so this one is the operation's own choice.
    EXPECT_EQ(e.behaviour.bloodFountainBones, std::vector<int>{14411});
    // The value a script gets for a ped that is using no scenario point.
    EXPECT_EQ(DecorGetInt(e.handle, "point"), -1);
    // The two counts work together: there is one such warning in all, and it names the unknown
    // dictionary. The known one therefore caused none.
    EXPECT_EQ(scene.LogLinesStartingWith("[Warning] The animation dict dont exist: ").size(), 1u);
    EXPECT_EQ(
        scene.LogLinesStartingWith("[Warning] The animation dict dont exist: no_such_dict").size(),
        1u);
}

TEST(PedScripts, StateSettingsAndLooks) {
    Scene scene;
    scene.WriteScript("state.chai", R"(
        Ped.SetPedName("Bessie")
        Ped.SetAccuracy(70)
        Ped.SetHearingRange(25.0)
        Ped.SetBodyType(Ped.Id(), 4)
        Ped.MPWalkStyle("mp_style_drunk")
        Ped.Visible(false)
        Ped.set_float("distance", Ped.GetDistanceToPlayer())
        Ped.set_bool("running", Ped.IsRunning())
        Ped.set_bool("pedRunning", Ped.IsPedRunning())
        Ped.set_int("death", Ped.GetSourceOfDeath())
        Ped.set_bool("cow", Ped.IsPedModel("a_c_cow"))
        var head = Ped.GetPositionFromBoneName("SKEL_Head")
        Ped.set_float("headZ", head.z)
        var impact = Ped.GetLastImpactPoint()
        Ped.set_float("impactY", impact.y)
        Ped.set_float("here", Ped.GetPosition().x)
        Ped.set_float("animTime", Ped.GetCurrentAnimationTime(99, "d", "a"))
        Ped.set_int("id", Ped.Id())
    )");
    scene.AddScripted(Kind::Ped, "state.chai");
    // The ped is changed after it is placed and before its script runs, so what the script reads
    // must come from the living entity.
    sim::Entity& e = PlacedPedEntity(scene);
    e.position = {2.0f, 0.0f, 0.0f};
    e.behaviour.gait = sim::PedGait::Running;
    e.condition.lastImpact = sim::Vec3{0.0f, 6.5f, 0.0f};
    // The player is 3 m and 4 m away from the ped along the two ground axes, which makes the
    // expected distance 5.
    scene.host.world().Find(scene.host.world().PlayerPed())->position = {5.0f, 4.0f, 0.0f};
    RunOnce(scene);

    ASSERT_FALSE(PlacedPeds.front().scriptFailed) << PlacedPeds.front().errorText;
    const sim::PedBehaviour& s = e.behaviour;
    EXPECT_EQ(s.name, "Bessie");
    EXPECT_EQ(s.accuracy, 70);
    EXPECT_EQ(s.hearingRange, 25.0f);
    EXPECT_EQ(s.bodyType, 4);
    EXPECT_EQ(s.mpWalkStyle, "mp_style_drunk");
    EXPECT_FALSE(e.visible);
    const Handle h = e.handle;
    EXPECT_FLOAT_EQ(DecorGetFloat(h, "distance"), 5.0f);
    EXPECT_TRUE(DecorGetBool(h, "running"));
    EXPECT_TRUE(DecorGetBool(h, "pedRunning"));
    // What the script gets when nothing has killed the ped.
    EXPECT_EQ(DecorGetInt(h, "death"), -100);
    EXPECT_TRUE(DecorGetBool(h, "cow"));
    // The ped stands at height 0, so this is the simulated head bone's height above its feet.
    EXPECT_FLOAT_EQ(DecorGetFloat(h, "headZ"), 1.7f);
    EXPECT_FLOAT_EQ(DecorGetFloat(h, "impactY"), 6.5f);
    EXPECT_FLOAT_EQ(DecorGetFloat(h, "here"), 2.0f);
    EXPECT_EQ(DecorGetFloat(h, "animTime"), 0.0f);
    EXPECT_EQ(DecorGetInt(h, "id"), h);
}

// A ped sent somewhere by its script goes there in the frames that follow,
// facing its way, and stands; a script that clears its tasks stops it.
TEST(PedScripts, APedSentByItsScriptWalksThereAndStopsWhenItsTasksAreCleared) {
    // `send` is a single script statement, and `goal` repeats its coordinates for the checks.
    // `within` is how far from the goal the ped may still be when it has arrived.
    struct Case {
        const char* name;
        const char* send;
        sim::Vec3 goal;
        float within;
    };
    // The third row's script asks to stop 2 m short, so its tolerance is 2 and not 0.25.
    const Case cases[] = {
        {"GoToPosition", "Ped.GoToPosition(Vector3(6.0, 8.0, 0.0))", {6, 8, 0}, 0.25f},
        {"GoStraightToPosition",
         "Ped.GoStraightToPosition(Vector3(-6.0, 8.0, 0.0))",
         {-6, 8, 0},
         0.25f},
        {"GoToCoordsNavMesh, walking, 2 m short",
         "Ped.GoToCoordsNavMesh(Vector3(0.0, -10.0, 0.0), 1.0, -1, 2.0, false)",
         {0, -10, 0},
         2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        // One script serves both purposes, chosen by the "sent" decorator. The first run finds it
        // unset, sends the ped and sets it; the next run finds it set and clears the tasks. The
        // flag is kept on the ped, so it lasts from one run to the next.
        scene.WriteScript("go.chai", std::string("if (Ped.get_bool(\"sent\")) {\n"
                                                 "    Ped.ClearAllTasks()\n"
                                                 "} else {\n    ") +
                                         c.send + "\n    Ped.set_bool(\"sent\", true)\n}\n");
        scene.AddScripted(Kind::Ped, "go.chai");
        sim::Entity& e = PlacedPedEntity(scene);
        RunOnce(scene);
        ASSERT_FALSE(PlacedPeds.front().scriptFailed) << PlacedPeds.front().errorText;
        // Distance on the ground; height is left out.
        const float before = std::hypot(c.goal.x - e.position.x, c.goal.y - e.position.y);
        // Frames without a script run, so the ped keeps its task and should come more than 0.4 m
        // closer.
        scene.host.RunFor(400);
        const float after = std::hypot(c.goal.x - e.position.x, c.goal.y - e.position.y);
        EXPECT_LT(after, before - 0.4f) << "on its way";
        // The heading is worked out from the goal alone, which holds for a ped that starts at the
        // origin. For (6, 8) it is about -36.9 degrees, for (-6, 8) about 36.9. For (0, -10) the
        // negated zero makes it -180 and not 180, and the comparison does not wrap round.
        EXPECT_NEAR(e.rotation.z, std::atan2(-c.goal.x, c.goal.y) * 57.29578f, 0.5f)
            << "facing its way";

        // Its script's next run clears its tasks: it stands where it is.
        RunPedScripts();
        // A copy, since e.position goes on changing with the entity.
        const sim::Vec3 stopped = e.position;
        // Long enough for a ped still walking to move visibly; the exact comparison below allows
        // no drift at all.
        scene.host.RunFor(2000);
        EXPECT_EQ(e.position.x, stopped.x);
        EXPECT_EQ(e.position.y, stopped.y);
        EXPECT_EQ(e.behaviour.task.kind, "");

        // Sent again, it gets there and stands.
        DecorSetBool(e.handle, "sent", false);
        // With the flag taken back, this run goes through the sending branch again. No script runs
        // during the long wait that follows, so nothing clears the task on the way.
        RunPedScripts();
        scene.host.RunFor(12000);
        const float left = std::hypot(c.goal.x - e.position.x, c.goal.y - e.position.y);
        // The small addition allows for rounding when the ped stops right at the edge of the
        // tolerance.
        EXPECT_LE(left, c.within + 0.001f);
        EXPECT_TRUE(e.behaviour.task.move.arrived);
        EXPECT_EQ(e.behaviour.gait, sim::PedGait::Still);
    }
}

// Two names bound to one operation act alike: each of a pair runs on a ped
// of its own, and the two peds end up the same.
TEST(PedScripts, NamesOfOneOperationActAlike) {
    // The name under test goes between `before` and `after`, so both scripts of a pair differ in
    // that name alone.
    struct Pair {
        const char* first;
        const char* second;
        const char* before; // the script: before + name + after
        const char* after;
    };
    // The first pair is compared by the task it gives. The second gives none and is compared by
    // its answer, stored under "yes": the script reads Ped.set_bool("yes", Ped.IsRunning()).
    const Pair pairs[] = {{"LassoPlayer", "TaskLassoPed", "Ped.", "()\n"},
                          {"IsPedRunning", "IsRunning", "Ped.set_bool(\"yes\", Ped.", "())\n"}};
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.first);
        Scene scene;
        for (const char* name : {pair.first, pair.second}) {
            // Named after the operation, so the second script does not overwrite the first.
            const std::string file = std::string(name) + ".chai";
            scene.WriteScript(file, std::string(pair.before) + name + pair.after);
            scene.AddScripted(Kind::Ped, file);
            // back() is the ped placed just now. It is made to run so that the running pair has a
            // true answer to give; on a still ped, false would be no proof.
            scene.host.world().Find(PlacedPeds.back().handle)->behaviour.gait =
                sim::PedGait::Running;
        }
        RunOnce(scene);
        // The peds are in the order of the names: index 0 ran `first`, index 1 ran `second`.
        const sim::Entity& a = *scene.host.world().Find(PlacedPeds[0].handle);
        const sim::Entity& b = *scene.host.world().Find(PlacedPeds[1].handle);
        EXPECT_FALSE(PlacedPeds[0].scriptFailed) << PlacedPeds[0].errorText;
        EXPECT_FALSE(PlacedPeds[1].scriptFailed) << PlacedPeds[1].errorText;
        EXPECT_EQ(a.behaviour.task.kind, b.behaviour.task.kind);
        EXPECT_EQ(a.behaviour.task.target, b.behaviour.task.target);
        EXPECT_EQ(DecorGetBool(a.handle, "yes"), DecorGetBool(b.handle, "yes"));
        // Two peds on which nothing happened would also be equal, so one sign of an effect is
        // required: the lasso task for the first pair, the true answer for the second.
        EXPECT_TRUE(a.behaviour.task.kind == "Lasso" || DecorGetBool(a.handle, "yes"))
            << "the operation acted";
    }
}

// Every operation of the ped's own (the members of the ped context) has its
// binder.
TEST(PedScripts, ThePedContextBindsAllItsOwnOperations) {
    std::string missing;
    // Missing may also list registrations of other kinds; the filter keeps the ped's own members,
    // so a gap elsewhere does not fail this test.
    for (const Registration& r : LibraryBinders().Missing(ScriptContext::Ped))
        if (r.kind == RegistrationKind::Member)
            missing += std::string(r.name) + " ";
    // Compared as text, so a failure prints the names of the operations without a binder.
    EXPECT_EQ(missing, "");
}

} // namespace
