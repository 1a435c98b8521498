// A ped's tasks, scenarios, speech and bone effects. The last task given is
// kept on the ped (`behaviour.task`); a movement task also gives the ped a
// move order that the frame carries out (sim/PedMovement.h), and a new task or
// a cleared one ends it. The tasks a map gives (wander, the scenario tasks)
// are also kept in the ped's looks (`looks.task`).
//
// Some of these natives serve other parts of the editor too (placing and
// dressing peds, spawning): those are registered here only when no other area
// answers them, so there is one handler per hash.
#include "sim/Host.h"
#include "sim/PedMovement.h"
#include "sim/natives/Arguments.h"
#include "sim/natives/Natives.h"

#include <string>

namespace sim {
namespace {

std::string TextOf(const char* text) {
    return text != nullptr ? text : "";
}

// Gives the ped in slot 0 a task of that kind and returns the record to
// fill, or null when there is no such entity.
PedTaskRecord* Give(NativeContext& c, const char* kind) {
    Entity* e = Target(c);
    if (e == nullptr)
        return nullptr;
    StopMoving(*e);
    PedBehaviour& p = e->behaviour;
    p.task = PedTaskRecord{};
    p.task.kind = kind;
    p.usingScenario = false;
    p.scenarioPoint = -1;
    ++p.tasksGiven;
    return &p.task;
}

// Gives the ped in slot 0 the order of the task just given.
void Order(NativeContext& c, PedMoveGoal goal, float speed, float within) {
    PedMoveOrder order;
    order.goal = goal;
    order.speed = speed;
    order.within = within;
    if (Entity* e = Target(c))
        StartMoving(c.host.world(), *e, order);
}

// A task to go to a point: the point in slots 1-3, the speed in slot 4 and
// the time or flags in slot 5; `radiusSlot` holds how near counts as there
// (0: no such argument).
NativeHandler GoToPoint(const char* kind, std::size_t radiusSlot) {
    return [kind, radiusSlot](NativeContext& c) {
        if (PedTaskRecord* r = Give(c, kind)) {
            r->point = c.args.Vector(1);
            r->amount = c.args.Float(4);
            r->value = c.args.Int(5);
            Order(c, PedMoveGoal::Point, r->amount,
                  radiusSlot != 0 ? c.args.Float(radiusSlot) : 0.0f);
        }
    };
}

void RegisterMovementTasks(NativeTable& t) {
    // (ped, target, time, distance, speed, ...)
    t.Set(0x6A071245EB0D1882, [](NativeContext& c) {
        if (PedTaskRecord* r = Give(c, "FollowEntity")) {
            r->target = c.args.Int(1);
            r->value = c.args.Int(2);
            r->amount = c.args.Float(4);
            Order(c, PedMoveGoal::Entity, r->amount, c.args.Float(3));
        }
    });
    // (ped, x, y, z, speed, time, heading, slide distance, ...)
    t.Set(0xD76B57B44F1E6F8B, GoToPoint("GoStraightTo", 0));
    // (ped, x, y, z, speed, ...)
    t.Set(0x5BC448CB78FA3E88, GoToPoint("GoToCoord", 0));
    // (ped, entity, ?, offset x, y, z, time): walks.
    t.Set(0xE39B4FF4FDEBDE27, [](NativeContext& c) {
        if (PedTaskRecord* r = Give(c, "GoToEntityWithOffset")) {
            r->target = c.args.Int(1);
            r->point = c.args.Vector(3);
            r->value = c.args.Int(6);
            Order(c, PedMoveGoal::Entity, 1.0f, 0.0f);
        }
    });
    // (ped, x, y, z, speed, time, stopping range, flags, heading)
    t.Set(0x15D3A79D4E44B913, GoToPoint("FollowNavMesh", 6));
    t.Set(0x5AD23D40115353AC, [](NativeContext& c) {
        if (PedTaskRecord* r = Give(c, "TurnToFace")) {
            r->target = c.args.Int(1);
            Order(c, PedMoveGoal::Face, 0.0f, 0.0f);
        }
    });
    // (ped, threat, safe distance, time, ...)
    t.Set(0x22B0D0E37CCB840D, [](NativeContext& c) {
        if (PedTaskRecord* r = Give(c, "FleePed")) {
            r->target = c.args.Int(1);
            r->amount = c.args.Float(2);
            r->value = c.args.Int(3);
            Order(c, PedMoveGoal::FleeEntity, 0.0f, r->amount);
        }
    });
    // (ped, x, y, z, safe distance, time, ...)
    t.Set(0x94587F17E9C365D5, [](NativeContext& c) {
        if (PedTaskRecord* r = Give(c, "FleeCoord")) {
            r->point = c.args.Vector(1);
            r->amount = c.args.Float(4);
            r->value = c.args.Int(5);
            Order(c, PedMoveGoal::FleePoint, 0.0f, r->amount);
        }
    });
    // (ped, heading, flags): wanders around where it stands; the map's task.
    t.Set(0xBB9CE077274F6A1B, [](NativeContext& c) {
        if (PedTaskRecord* r = Give(c, "Wander")) {
            Entity* e = Target(c);
            r->amount = c.args.Float(1);
            r->point = e->position;
            e->looks.task = PedTask::Wander;
            Order(c, PedMoveGoal::Wander, 1.0f, 0.0f);
        }
    });
    t.Set(0x0AE4086104E067B1, [](NativeContext& c) { Give(c, "Jump"); });
    t.Set(0x919BE13EED931959, [](NativeContext& c) {
        if (PedTaskRecord* r = Give(c, "StandStill"))
            r->value = c.args.Int(1);
    });
    t.Set(0x527EA3DB8BC7F03B, [](NativeContext& c) {
        if (PedTaskRecord* r = Give(c, "WanderSwim"))
            r->amount = c.args.Float(1);
    });
    t.Set(0x48FAE038401A2888, [](NativeContext& c) {
        if (PedTaskRecord* r = Give(c, "Loot"))
            r->target = c.args.Int(1);
    });
    t.Set(0xE73A266DB0CA9042, [](NativeContext& c) {
        if (PedTaskRecord* r = Give(c, "Pause"))
            r->value = c.args.Int(1);
    });
    t.Set(0x971D38760FBC02EF, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->behaviour.keepTask = c.args.Bool(1);
    });
    // Clearing every task: (ped, two flags).
    t.Set(0xAAA34F8A7CB32098, [](NativeContext& c) {
        if (Entity* e = Target(c)) {
            StopMoving(*e);
            PedBehaviour& p = e->behaviour;
            p.task = PedTaskRecord{};
            p.usingScenario = false;
            p.scenarioPoint = -1;
            p.lookingAt = 0;
            ++p.tasksCleared;
        }
    });
}

void RegisterPlayerTasks(NativeTable& t) {
    t.Set(0x69F4BE8C8CC4796C, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->behaviour.lookingAt = c.args.Int(1);
    });
    t.Set(0xF2EAB31979A7F910, [](NativeContext& c) {
        if (PedTaskRecord* r = Give(c, "HandsUp")) {
            r->value = c.args.Int(1);
            r->target = c.args.Int(2);
        }
    });
    t.Set(0x9B53BB6E8943AF53, [](NativeContext& c) {
        if (PedTaskRecord* r = Give(c, "AimGunAt")) {
            r->target = c.args.Int(1);
            r->value = c.args.Int(2);
        }
    });
    t.Set(0x3A2A2071DF5CC569, [](NativeContext& c) {
        if (PedTaskRecord* r = Give(c, "Confront")) {
            r->target = c.args.Int(1);
            r->value = c.args.Int(2);
        }
    });
    t.Set(0xC716EB2BD16370A3, [](NativeContext& c) {
        if (PedTaskRecord* r = Give(c, "Lasso"))
            r->target = c.args.Int(1);
    });
}

void RegisterScenarioTasks(NativeTable& t) {
    // (ped, scenario, ...): also the map's task.
    t.Set(0x524B54361229154F, [](NativeContext& c) {
        if (PedTaskRecord* r = Give(c, "ScenarioInPlace")) {
            r->value = c.args.Int(1);
            Entity* e = Target(c);
            e->behaviour.usingScenario = true;
            e->looks.task = PedTask::ScenarioInPlace;
            e->looks.scenario = c.args.UInt(1);
        }
    });
    // The closest scenario point within the radius of the point given: (ped,
    // x, y, z, radius, ...); also the map's task.
    t.Set(0x322BFDEA666E2B0E, [](NativeContext& c) {
        PedTaskRecord* r = Give(c, "NearestScenario");
        if (r == nullptr)
            return;
        r->point = c.args.Vector(1);
        r->amount = c.args.Float(4);
        PedLooks& looks = Target(c)->looks;
        looks.task = PedTask::NearestScenario;
        looks.taskPoint = r->point;
        const ScenarioPointRecord* best = nullptr;
        float bestDistance = r->amount;
        for (const ScenarioPointRecord& point : c.host.world().game.scenarioPoints) {
            float d = Length(point.at - r->point);
            if (d <= bestDistance) {
                best = &point;
                bestDistance = d;
            }
        }
        if (best != nullptr) {
            PedBehaviour& p = Target(c)->behaviour;
            p.usingScenario = true;
            p.scenarioPoint = best->id;
        }
    });
    t.Set(0x748040460F8DF5DC, [](NativeContext& c) {
        if (PedTaskRecord* r = Give(c, "ScenarioAnimation")) {
            r->first = TextOf(c.args.Text(1));
            r->second = TextOf(c.args.Text(2));
        }
    });
    t.Set(0xDF7993356F52359A, [](NativeContext& c) {
        Entity* e = Target(c);
        c.result.SetInt(e != nullptr ? e->behaviour.scenarioPoint : -1);
    });
}

// Speech, bone indices and effects (attaching to a bone is the object
// area's, sim/natives/Object.cpp).
void RegisterSpeechAndEffects(NativeTable& t) {
    t.Set(0x8E04FEDD28D42462, [](NativeContext& c) {
        Entity* e = Target(c);
        const auto* block = c.args.Pointer<const std::uint64_t>(1);
        if (e == nullptr || block == nullptr)
            return;
        PedSpeech speech;
        speech.line = TextOf(reinterpret_cast<const char*>(block[0]));
        speech.voice = TextOf(reinterpret_cast<const char*>(block[1]));
        speech.values.assign(block + 2, block + 8);
        e->behaviour.speeches.push_back(std::move(speech));
        c.result.SetBool(true);
    });
    t.Set(0x3F428D08BE5AAE31, [](NativeContext& c) {
        int index = -1;
        if (Target(c) != nullptr) {
            int row = 0;
            for (const SimBone& bone : kSimBones) {
                if (bone.id == c.args.Int(1))
                    index = kSimBoneIndexBase + row;
                ++row;
            }
        }
        c.result.SetInt(index);
    });
    SetUnlessAnswered(t, 0xF2B2353BBC0D4E8F, [](NativeContext& c) {
        c.host.world().game.particleAssets.requested.push_back(TextOf(c.args.Text(0)));
    });
    SetUnlessAnswered(t, 0xA10DB07FC234DD12, [](NativeContext& c) {
        c.host.world().game.particleAssets.inUse = TextOf(c.args.Text(0));
    });
    t.Set(0xE689C1B1432BB8AF, [](NativeContext& c) {
        Entity* e = Target(c, 1);
        if (e == nullptr)
            return;
        PedBoneEffect effect;
        effect.handle = c.host.world().NewHandle();
        effect.asset = c.host.world().game.particleAssets.inUse;
        effect.name = TextOf(c.args.Text(0));
        effect.bone = c.args.Int(8);
        effect.scale = c.args.Float(9);
        e->behaviour.boneEffects.push_back(effect);
        c.result.SetInt(effect.handle);
    });
    t.Set(0xFFD54D9FE71B966A, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->behaviour.bloodFountainBones.push_back(c.args.Int(2));
    });
}

} // namespace

void RegisterPedTaskNatives(NativeTable& t) {
    RegisterMovementTasks(t);
    RegisterPlayerTasks(t);
    RegisterScenarioTasks(t);
    RegisterSpeechAndEffects(t);
}

} // namespace sim
