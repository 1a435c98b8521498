// Ped groups and relationship groups: the groups the game knows and their
// relations (GameState::groups), and the groups a ped is in (its record's
// `groups`).
#include "sim/Host.h"
#include "sim/natives/Natives.h"

#include <string>

namespace sim {
namespace {

PedGroups& Groups(NativeContext& c) {
    return c.host.world().game.groups;
}

} // namespace

void RegisterGroupNatives(NativeTable& t) {
    // Ped groups.
    t.Set(0x7C6B0C22F9F40BBE,
          [](NativeContext& c) { c.result.SetBool(Groups(c).groups.count(c.args.Int(0)) != 0); });
    t.Set(0x90370EBE0FEE1A3D, [](NativeContext& c) {
        const std::int32_t group = c.host.world().NewHandle();
        Groups(c).groups.insert(group);
        c.result.SetInt(group);
    });
    t.Set(0x2A7819605465FBCE, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0)))
            e->groups.group = c.args.Int(1);
    });
    t.Set(0x9F3480FE65DB31B5, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0)))
            e->groups.group = c.args.Int(1);
    });

    // Relationship groups.
    t.Set(0xF372BC22FCB88606, [](NativeContext& c) {
        const char* name = c.args.Text(0);
        auto& groups = Groups(c).relationshipGroups;
        const std::string key = name == nullptr ? "" : name;
        auto it = groups.find(key);
        if (it == groups.end())
            it = groups.emplace(key, c.host.world().NewHandle()).first;
        WriteIntOut(c.args.Pointer<void>(1), it->second);
    });
    t.Set(0xB6BA2444AB393DA2, [](NativeContext& c) {
        Groups(c).removedRelationshipGroups.push_back(c.args.Int(0));
        for (auto it = Groups(c).relationshipGroups.begin();
             it != Groups(c).relationshipGroups.end(); ++it)
            if (it->second == c.args.Int(0)) {
                Groups(c).relationshipGroups.erase(it);
                break;
            }
    });
    t.Set(0x7DBDD04862D95F04, [](NativeContext& c) {
        const std::int32_t ped = c.args.Int(0);
        const World& world = c.host.world();
        const Entity* e = world.Find(ped);
        c.result.SetInt(e != nullptr && e->groups.relationship ? *e->groups.relationship
                        : ped == world.PlayerPed()             ? Groups(c).playerRelationshipGroup
                                                               : 0);
    });
    t.Set(0xC80A74AC829DDD92, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0)))
            e->groups.relationship = c.args.Int(1);
    });
    t.Set(0xBF25EB89375A37AD, [](NativeContext& c) {
        Groups(c).relations.emplace_back(c.args.Int(0), c.args.Int(1), c.args.Int(2));
    });
}

} // namespace sim
