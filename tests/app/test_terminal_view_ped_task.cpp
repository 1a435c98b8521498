// The terminal view tells what a ped is doing: the selected ped's task on
// the mode line, and the task of a ped under the crosshair on its line.
#include "app/EditorStatus.h"
#include "app/TerminalView.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "sim/PedMovement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string LineOf(const std::vector<std::string>& view, const std::string& start) {
    for (const std::string& line : view)
        if (line.rfind(start, 0) == 0)
            return line;
    return "";
}

TEST(TerminalViewPedTask, TheSelectedPedAndThePedUnderTheCrosshairShowTheirTask) {
    sim::Host host;
    const std::int32_t ped = host.world().CreateEntity(
        sim::EntityKind::Ped, sim::Joaat("a_m_m_valfarmer_01"), {0.0f, 5.0f, 0.0f});
    const std::int32_t crate =
        host.world().CreateEntity(sim::EntityKind::Object, sim::Joaat("p_crate01x"), {9, 9, 0});
    sim::Entity& walker = *host.world().Find(ped);
    walker.behaviour.task.kind = "GoToCoord";
    walker.behaviour.task.point = {0.0f, 30.0f, 0.0f};
    sim::PedMoveOrder order;
    order.goal = sim::PedMoveGoal::Point;
    order.speed = 1.0f;
    sim::StartMoving(host.world(), walker, order);
    // The gameplay camera at (0, -5, 2) looks down at the ped 10 m ahead.
    host.cameras().gameplayRotation = {-11.31f, 0.0f, 0.0f};
    host.RunFrames(1);

    EditorStatus status;
    status.mode = "ped selected";
    status.subject = "handle " + std::to_string(ped);
    status.subjectEntity = ped;
    std::vector<std::string> view = BuildTerminalView(host, status, false);
    const std::string task = "task: GoToCoord to 0.0, 30.0, 0.0, walking";
    EXPECT_NE(LineOf(view, "editor: ").find(task), std::string::npos) << LineOf(view, "editor: ");
    const std::string aim = LineOf(view, "crosshair: ");
    EXPECT_EQ(aim.rfind("crosshair: ped " + std::to_string(ped) + " model ", 0), 0u) << aim;
    EXPECT_NE(aim.find(task), std::string::npos) << aim;

    walker.behaviour.task = sim::PedTaskRecord{};
    view = BuildTerminalView(host, status, false);
    EXPECT_NE(LineOf(view, "editor: ").find("task: none"), std::string::npos)
        << LineOf(view, "editor: ");

    status.mode = "object selected";
    status.subject = "handle " + std::to_string(crate);
    status.subjectEntity = crate;
    view = BuildTerminalView(host, status, false);
    EXPECT_EQ(LineOf(view, "editor: ").find("task:"), std::string::npos)
        << "objects have no task: " << LineOf(view, "editor: ");
}

} // namespace
