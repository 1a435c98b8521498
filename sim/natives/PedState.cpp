// What is asked about a ped and set on it: gait, facing, scenario use,
// death, sight, model, bones; name, accuracy, combat and hearing settings;
// outfit items, face features, body type and walk styles (`behaviour`).
//
// Natives that other parts of the editor use as well (dressing peds, their
// face features and walk) are registered here only when no other area
// answers them, so there is one handler per hash. Combat attributes are the
// spawning area's (sim/natives/Spawning.cpp).
#include "sim/Host.h"
#include "sim/natives/Arguments.h"
#include "sim/natives/Natives.h"

#include <cmath>
#include <string>

namespace sim {
namespace {

// A question about the ped in slot 0; false when there is no such entity.
template <class Ask> NativeHandler Query(Ask ask) {
    return [ask](NativeContext& c) {
        Entity* e = Target(c);
        c.result.SetBool(e != nullptr && ask(*e));
    };
}

// Whether `e` faces `other` within `angle` degrees either side (heading 0
// faces +y, 90 faces -x).
bool Faces(const Entity& e, const Entity& other, float angle) {
    const float h = e.rotation.z * 3.14159265f / 180.0f;
    const Vec3 forward{-std::sin(h), std::cos(h), 0.0f};
    Vec3 to = other.position - e.position;
    to.z = 0.0f;
    const float length = Length(to);
    if (length == 0.0f)
        return true;
    const float cosine = Dot(forward, to) * (1.0f / length);
    const float between =
        std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine))) * 180.0f / 3.14159265f;
    return between <= angle;
}

void RegisterQueries(NativeTable& t) {
    t.Set(0xDE4C184B2B9B071A,
          Query([](Entity& e) { return e.behaviour.gait == PedGait::Walking; }));
    t.Set(0xC5286FFC176F28A2,
          Query([](Entity& e) { return e.behaviour.gait == PedGait::Running; }));
    t.Set(0xAC29253EEF8F0180, Query([](Entity& e) { return e.behaviour.gait == PedGait::Still; }));
    t.Set(0xBBCCE00B381F8482, Query([](Entity& e) { return e.behaviour.fleeing; }));
    t.Set(0x01FEE67DB37F59B2, Query([](Entity& e) { return e.behaviour.onFoot; }));
    t.Set(0x57AB4A3080F85143, Query([](Entity& e) { return e.behaviour.usingScenario; }));
    SetUnlessAnswered(t, 0xB980061DA992779D, Query([](Entity& e) { return e.behaviour.human; }));
    t.Set(0xD71649DB0A545AA3, [](NativeContext& c) {
        Entity* e = Target(c);
        Entity* other = Target(c, 1);
        c.result.SetBool(e != nullptr && other != nullptr && Faces(*e, *other, c.args.Float(2)));
    });
    t.Set(0x93C8B64DEB84728C, [](NativeContext& c) {
        if (Entity* e = Target(c))
            c.result.SetInt(e->behaviour.deathSource);
    });
    t.Set(0xFCDFF7B72D23A1AC, [](NativeContext& c) {
        Entity* e = Target(c);
        c.result.SetBool(e != nullptr && Target(c, 1) != nullptr &&
                         e->behaviour.sightBlockedTo.count(c.args.Int(1)) == 0);
    });
    t.Set(0x796D90EFB19AA332, [](NativeContext& c) {
        Entity* e = Target(c);
        c.result.SetBool(e != nullptr && e->model == c.args.UInt(1));
    });
    t.Set(0xBACA8FE9C76C124E, [](NativeContext& c) {
        int index = -1;
        if (Target(c) != nullptr) {
            const std::string name = TextOf(c, 1);
            int row = 0;
            for (const SimBone& bone : kSimBones) {
                if (name == bone.name)
                    index = kSimBoneIndexBase + row;
                ++row;
            }
        }
        c.result.SetInt(index);
    });
    // An unknown index gives the ped's own position (its root).
    t.Set(0x82CFA50E34681CA5, [](NativeContext& c) {
        Entity* e = Target(c);
        if (e == nullptr)
            return;
        const int row = c.args.Int(1) - kSimBoneIndexBase;
        Vec3 at = e->position;
        if (row >= 0 && row < static_cast<int>(std::size(kSimBones)))
            at = at + kSimBones[row].offset;
        c.result.SetVector(at);
    });
}

void RegisterSettings(NativeTable& t) {
    t.Set(0x4A48B6E03BABB4AC, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->behaviour.name = TextOf(c, 1);
    });
    t.Set(0x7AEFB85C1D49DEB6, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->behaviour.accuracy = c.args.Int(1);
    });
    t.Set(0x4D9CA1009AFBD057, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->behaviour.combatMovement = c.args.Int(1);
    });
    t.Set(0x33A8F7F7D5F7F33C, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->behaviour.hearingRange = c.args.Float(1);
    });
    t.Set(0xDF631E4BCE1B1FC4, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->behaviour.unknownOptions[c.args.Int(1)] = {c.args.Int(2), c.args.Bool(3)};
    });
}

void RegisterLooks(NativeTable& t) {
    SetUnlessAnswered(t, 0xD3A7B003ED343FD9, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->behaviour.outfitItems.push_back(c.args.UInt(1));
    });
    SetUnlessAnswered(t, 0xCC8CA3E88256E58F, [](NativeContext& c) {
        if (Entity* e = Target(c))
            ++e->behaviour.outfitRefreshes;
    });
    SetUnlessAnswered(t, 0x5653AB26C82938CF, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->behaviour.faceFeatures[c.args.Int(1)] = c.args.Float(2);
    });
    // The first value names the ped; any other value changes nothing.
    t.Set(0x1902C4CFCC5BE57C, [](NativeContext& c) {
        if (Entity* e = Target(c); e != nullptr && e->kind == EntityKind::Ped)
            e->behaviour.bodyType = c.args.Int(1);
    });
    SetUnlessAnswered(t, 0x89F5E7ADECCCB49C, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->behaviour.walkStyle = TextOf(c, 1);
    });
    t.Set(0xCB9401F918CB0F75, [](NativeContext& c) {
        if (Entity* e = Target(c))
            e->behaviour.mpWalkStyle = TextOf(c, 1);
    });
}

} // namespace

void RegisterPedStateNatives(NativeTable& t) {
    RegisterQueries(t);
    RegisterSettings(t);
    RegisterLooks(t);
}

} // namespace sim
