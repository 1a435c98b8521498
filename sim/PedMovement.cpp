#include "sim/PedMovement.h"

#include "sim/World.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace sim {
namespace {

constexpr float kDegrees = 57.29577951f;
constexpr float kRadians = 0.01745329252f;
constexpr float kGoldenAngle = 137.50776f;

bool Moves(PedMoveGoal goal) {
    return goal != PedMoveGoal::None && goal != PedMoveGoal::Face;
}

// The heading that faces along `d` on the ground (0 faces +y, 90 faces -x).
float HeadingAlong(Vec3 d) {
    return std::atan2(-d.x, d.y) * kDegrees;
}

Vec3 Flat(Vec3 v) {
    return {v.x, v.y, 0.0f};
}

// `offset` (x to the right, y ahead, z up) from the entity, in the world.
Vec3 InFrameOf(const Entity& e, Vec3 offset) {
    const float h = e.rotation.z * kRadians;
    const Vec3 ahead{-std::sin(h), std::cos(h), 0.0f};
    const Vec3 right{std::cos(h), std::sin(h), 0.0f};
    return e.position + right * offset.x + ahead * offset.y + Vec3{0.0f, 0.0f, offset.z};
}

void Stand(Entity& ped, PedMoveOrder& order) {
    order.arrived = true;
    ped.behaviour.gait = PedGait::Still;
}

// One step of at most `step` metres toward `goal`; true once within `within`.
bool StepToward(Entity& ped, Vec3 goal, float step, float within) {
    const Vec3 to = Flat(goal - ped.position);
    const float distance = Length(to);
    if (distance <= within)
        return true;
    const float moved = std::fmin(step, distance);
    ped.position = ped.position + to * (moved / distance);
    ped.rotation.z = HeadingAlong(to);
    return distance - moved <= within;
}

void Walk(Entity& ped, float pace) {
    ped.behaviour.gait = pace > kWalkPace ? PedGait::Running : PedGait::Walking;
}

// Carries the order out for `seconds`; false when it has ended (its target
// is gone).
bool Carry(World& world, Entity& ped, float seconds) {
    PedTaskRecord& task = ped.behaviour.task;
    PedMoveOrder& order = task.move;
    const float within = std::fmax(order.within, kArrivalDistance);
    switch (order.goal) {
    case PedMoveGoal::None:
        return false;
    case PedMoveGoal::Point: {
        if (order.arrived)
            return true;
        const float pace = PaceFor(order.speed);
        Walk(ped, pace);
        if (StepToward(ped, task.point, pace * seconds, within))
            Stand(ped, order);
        return true;
    }
    case PedMoveGoal::Entity: {
        const Entity* target = world.Find(task.target);
        if (target == nullptr || target == &ped)
            return false;
        const Vec3 goal = InFrameOf(*target, task.point);
        if (Length(Flat(goal - ped.position)) <= within) {
            Stand(ped, order);
            return true;
        }
        order.arrived = false;
        const float pace = PaceFor(order.speed);
        Walk(ped, pace);
        if (StepToward(ped, goal, pace * seconds, within))
            Stand(ped, order);
        return true;
    }
    case PedMoveGoal::Wander: {
        Walk(ped, kWalkPace);
        float step = kWalkPace * seconds;
        // A leg reached within the step: the rest of the step goes to the next.
        for (int turn = 0; turn < 4 && step > 0.0f; ++turn) {
            const float left = Length(Flat(order.leg - ped.position));
            if (!StepToward(ped, order.leg, step, kArrivalDistance))
                break;
            step -= left;
            ++order.legs;
            order.leg = WanderPoint(ped.handle, task.point, order.legs);
        }
        return true;
    }
    case PedMoveGoal::FleePoint:
    case PedMoveGoal::FleeEntity: {
        Vec3 from = task.point;
        if (order.goal == PedMoveGoal::FleeEntity) {
            const Entity* threat = world.Find(task.target);
            if (threat == nullptr || threat == &ped)
                return false;
            from = threat->position;
        }
        Vec3 away = Flat(ped.position - from);
        if (Length(away) >= order.within) {
            Stand(ped, order);
            ped.behaviour.fleeing = false;
            return true;
        }
        if (Length(away) == 0.0f) {
            const float h = ped.rotation.z * kRadians;
            away = {-std::sin(h), std::cos(h), 0.0f}; // straight ahead
        }
        order.arrived = false;
        ped.behaviour.fleeing = true;
        ped.behaviour.gait = PedGait::Running;
        const Vec3 direction = away * (1.0f / Length(away));
        ped.position = ped.position + direction * (kRunPace * seconds);
        ped.rotation.z = HeadingAlong(direction);
        return true;
    }
    case PedMoveGoal::Face: {
        const Entity* target = world.Find(task.target);
        if (target == nullptr || target == &ped)
            return false;
        const Vec3 to = Flat(target->position - ped.position);
        if (Length(to) > 0.0f)
            ped.rotation.z = HeadingAlong(to);
        order.arrived = true;
        return true;
    }
    }
    return false;
}

std::string Point(Vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f, %.1f, %.1f", p.x, p.y, p.z);
    return text;
}

} // namespace

float PaceFor(float moveSpeed) {
    if (!(moveSpeed >= 1.5f))
        return kWalkPace;
    return moveSpeed < 2.5f ? kRunPace : kSprintPace;
}

Vec3 WanderPoint(std::int32_t handle, Vec3 centre, int leg) {
    const auto h = static_cast<std::uint32_t>(handle);
    const auto l = static_cast<std::uint32_t>(leg);
    const float angle =
        std::fmod(static_cast<float>(h % 360u) + kGoldenAngle * static_cast<float>(l), 360.0f) *
        kRadians;
    const float span = kWanderFarthest - kWanderNearest;
    const float reach = kWanderNearest + span * static_cast<float>((h + 3u * l) % 7u) / 6.0f;
    return centre + Vec3{std::sin(angle) * reach, std::cos(angle) * reach, 0.0f};
}

void StartMoving(World& world, Entity& ped, const PedMoveOrder& order) {
    PedMoveOrder& kept = ped.behaviour.task.move;
    kept = order;
    kept.arrived = false;
    kept.legs = 0;
    if (order.goal == PedMoveGoal::Wander)
        kept.leg = WanderPoint(ped.handle, ped.behaviour.task.point, 0);
    if (order.goal != PedMoveGoal::None)
        world.movingPeds.insert(ped.handle);
}

void StopMoving(Entity& ped) {
    PedMoveOrder& order = ped.behaviour.task.move;
    if (Moves(order.goal))
        ped.behaviour.gait = PedGait::Still;
    if (order.goal == PedMoveGoal::FleePoint || order.goal == PedMoveGoal::FleeEntity)
        ped.behaviour.fleeing = false;
    order = PedMoveOrder{};
}

void MovePeds(World& world, float seconds) {
    std::vector<std::int32_t> ended;
    // A copy: a ped's handle may go from the set while it is walked.
    const std::vector<std::int32_t> handles(world.movingPeds.begin(), world.movingPeds.end());
    for (std::int32_t handle : handles) {
        const Entity* seen = std::as_const(world).Find(handle);
        if (seen == nullptr || seen->kind != EntityKind::Ped || handle == world.PlayerPed() ||
            seen->behaviour.task.move.goal == PedMoveGoal::None) {
            ended.push_back(handle);
            continue;
        }
        if (seen->frozen || seen->condition.dead) {
            if (seen->behaviour.gait != PedGait::Still && Moves(seen->behaviour.task.move.goal))
                world.Find(handle)->behaviour.gait = PedGait::Still;
            continue;
        }
        Entity& ped = *world.Find(handle);
        if (!Carry(world, ped, seconds)) {
            StopMoving(ped);
            ended.push_back(handle);
        }
    }
    for (std::int32_t handle : ended)
        world.movingPeds.erase(handle);
}

std::string DescribePedTask(const Entity& ped) {
    const PedTaskRecord& task = ped.behaviour.task;
    if (task.kind.empty())
        return "none";
    const PedMoveOrder& order = task.move;
    std::string text = task.kind;
    switch (order.goal) {
    case PedMoveGoal::None:
        return text;
    case PedMoveGoal::Point:
        text += " to " + Point(task.point);
        break;
    case PedMoveGoal::Entity:
    case PedMoveGoal::Face:
        text.append(" ").append(std::to_string(task.target));
        break;
    case PedMoveGoal::Wander:
        text += " around " + Point(task.point);
        break;
    case PedMoveGoal::FleePoint:
        text += " from " + Point(task.point);
        break;
    case PedMoveGoal::FleeEntity:
        text += " from " + std::to_string(task.target);
        break;
    }
    if (order.goal == PedMoveGoal::Face)
        return text;
    if (order.goal == PedMoveGoal::FleePoint || order.goal == PedMoveGoal::FleeEntity)
        return text + (order.arrived ? ", safe" : ", running");
    if (order.arrived)
        return text + ", arrived";
    switch (ped.behaviour.gait) {
    case PedGait::Walking:
        return text + ", walking";
    case PedGait::Running:
        return text + (PaceFor(order.speed) == kSprintPace ? ", sprinting" : ", running");
    case PedGait::Still:
        break;
    }
    return text + ", starting";
}

} // namespace sim
