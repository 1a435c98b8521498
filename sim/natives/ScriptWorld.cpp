// The world as the script library reaches it: clock and date, time scale,
// wind, waves, world water, the Guarma horizon, explosions, fires, bullets,
// scenario types and points, the game's own scripts, the mission flag,
// random numbers, the game timer, the frame count and a list of keyed items.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace sim {
namespace {

GameState& Game(NativeContext& c) {
    return c.host.world().game;
}

std::string TextOf(NativeContext& c, std::size_t slot) {
    const char* text = c.args.Text(slot);
    return text != nullptr ? text : "";
}

ScenarioPointRecord* FindPoint(NativeContext& c, int id) {
    for (ScenarioPointRecord& p : Game(c).scenarioPoints)
        if (p.id == id)
            return &p;
    return nullptr;
}

Vec3 PointPosition(NativeContext& c, const ScenarioPointRecord& p) {
    if (p.entity != 0)
        if (const Entity* e = c.host.world().Find(p.entity))
            return e->position;
    return p.at;
}

int AddPoint(NativeContext& c, std::uint32_t type, Vec3 at, std::int32_t entity) {
    ScenarioPointRecord p;
    p.id = Game(c).nextId++;
    p.type = type;
    p.at = at;
    p.entity = entity;
    Game(c).scenarioPoints.push_back(p);
    return p.id;
}

void RegisterClockAndWeather(NativeTable& t) {
    t.Set(0x3A52C59FFB2DEED8, [](NativeContext& c) {
        ClockState& k = Game(c).clock;
        k.hour = c.args.Int(0);
        k.minute = c.args.Int(1);
        k.second = c.args.Int(2);
    });
    t.Set(0x02AD3092562941E2, [](NativeContext& c) {
        ClockState& k = Game(c).clock;
        k.day = c.args.Int(0);
        k.month = c.args.Int(1);
        k.year = c.args.Int(2);
    });
    t.Set(0xC82CF208C2B19199, [](NativeContext& c) { c.result.SetInt(Game(c).clock.hour); });
    t.Set(0x4E162231B823DBBF, [](NativeContext& c) { c.result.SetInt(Game(c).clock.minute); });
    t.Set(0xB6101ABE62B5F080, [](NativeContext& c) { c.result.SetInt(Game(c).clock.second); });
    t.Set(0xE136DCA28C4A48BA, [](NativeContext& c) { c.result.SetInt(Game(c).clock.year); });
    t.Set(0x9682AF6050854856, [](NativeContext& c) { Game(c).clock.timeScale = c.args.Float(0); });

    t.Set(0xFFB7E74E041150A4, [](NativeContext& c) { c.result.SetFloat(Game(c).water.windSpeed); });
    t.Set(0xD00C2D82DC04A99F, [](NativeContext& c) { Game(c).water.windSpeed = c.args.Float(0); });
    t.Set(0xB56C4F5F57A45600,
          [](NativeContext& c) { Game(c).water.windDirection = c.args.Float(0); });
    t.Set(0x74E2261D2A66849A,
          [](NativeContext& c) { Game(c).water.guarmaHorizon = c.args.Bool(0); });
    t.Set(0xC63540AEF8384732, [](NativeContext& c) {
        Game(c).water.waves.clear();
        for (std::size_t i = 0; i < 9; ++i)
            Game(c).water.waves.push_back(c.args.Slot(i));
    });
    t.Set(0xE8770EE02AEE45C2, [](NativeContext& c) { Game(c).water.worldWater = c.args.Int(0); });
}

void RegisterFireAndBullets(NativeTable& t) {
    t.Set(0x7D6F58F69DA92530, [](NativeContext& c) {
        Game(c).explosions.push_back({c.args.Vector(0), c.args.Int(3), c.args.Float(4)});
    });
    t.Set(0x6B83617E04503888, [](NativeContext& c) {
        Game(c).fires.push_back(c.args.Vector(0));
        c.result.SetInt(static_cast<std::int32_t>(Game(c).fires.size()));
    });
    t.Set(0xDB38F247BD421708, [](NativeContext& c) {
        Vec3 centre = c.args.Vector(0);
        float radius = c.args.Float(3);
        auto& fires = Game(c).fires;
        fires.erase(std::remove_if(fires.begin(), fires.end(),
                                   [&](Vec3 f) { return Length(f - centre) <= radius; }),
                    fires.end());
    });
    t.Set(0xC652FD308772D79E, [](NativeContext& c) {
        Vec3 centre = c.args.Vector(0);
        float radius = c.args.Float(3);
        const auto& bullets = Game(c).bullets;
        c.result.SetBool(std::any_of(bullets.begin(), bullets.end(),
                                     [&](Vec3 b) { return Length(b - centre) <= radius; }));
    });
}

void RegisterScenarioPoints(NativeTable& t) {
    // On an entity, with an offset and rotation the simulation ignores.
    t.Set(0x794AB1379A74064D, [](NativeContext& c) {
        std::int32_t entity = c.args.Int(0);
        if (c.host.world().Find(entity) == nullptr)
            return;
        c.result.SetInt(AddPoint(c, c.args.UInt(1), {}, entity));
    });
    // At a position: type, x, y, z, heading.
    t.Set(0x94B745CE41DB58A1, [](NativeContext& c) {
        c.result.SetInt(AddPoint(c, c.args.UInt(0), c.args.Vector(1), 0));
    });
    t.Set(0x5AF19B6CC2115D34, [](NativeContext& c) {
        if (ScenarioPointRecord* p = FindPoint(c, c.args.Int(0)))
            p->flags[c.args.Int(1)] = c.args.Bool(2);
    });
    // Writes the ids of up to `maximum` points within the radius, nearest
    // first, and returns how many it wrote.
    t.Set(0x345EC3B7EBDE1CB5, [](NativeContext& c) {
        Vec3 centre = c.args.Vector(0);
        float radius = c.args.Float(3);
        auto* out = c.args.Pointer<std::int32_t>(4);
        int maximum = c.args.Int(5);
        std::vector<std::pair<float, int>> inside;
        for (const ScenarioPointRecord& p : Game(c).scenarioPoints) {
            float d = Length(PointPosition(c, p) - centre);
            if (d <= radius)
                inside.push_back({d, p.id});
        }
        std::sort(inside.begin(), inside.end());
        int written = 0;
        for (const auto& [d, id] : inside) {
            if (out == nullptr || written >= maximum)
                break;
            out[written++] = id;
        }
        c.result.SetInt(written);
    });
    t.Set(0xA8452DD321607029, [](NativeContext& c) {
        if (ScenarioPointRecord* p = FindPoint(c, c.args.Int(0)))
            c.result.SetVector(PointPosition(c, *p));
    });
    // A scenario point of a type near a position: none in this world.
    t.Set(0xF533D68FF970D190, [](NativeContext& c) { c.result.SetInt(0); });
}

void RegisterScriptsAndUtilities(NativeTable& t) {
    t.Set(0xE97BD36574F8B0A6, [](NativeContext& c) {
        c.result.SetBool(Game(c).loadedScripts.count(TextOf(c, 0)) > 0);
    });
    t.Set(0x46ED607DDD40D7FE,
          [](NativeContext& c) { Game(c).requestedScripts.push_back(TextOf(c, 0)); });
    t.Set(0xE81651AD79516E48, [](NativeContext& c) {
        std::string name = TextOf(c, 0);
        if (Game(c).loadedScripts.count(name) == 0)
            return;
        Game(c).startedScripts.push_back({name, c.args.Int(1)});
        c.result.SetInt(Game(c).nextId++);
    });
    t.Set(0x36694B456BE80D0A, [](NativeContext& c) { Game(c).missionFlag = c.args.Bool(0); });
    t.Set(0xB15CD1CF58771DE1, [](NativeContext& c) { c.result.SetBool(Game(c).missionFlag); });

    // Random numbers: the integer range leaves out its upper end.
    t.Set(0xD53343AA4FB7DD28, [](NativeContext& c) {
        int low = c.args.Int(0);
        int high = c.args.Int(1);
        if (high <= low) {
            c.result.SetInt(low);
            return;
        }
        // The width of the range may exceed an int (INT_MIN to 100000).
        const std::int64_t span = std::int64_t{high} - low;
        const std::int64_t pick =
            low + static_cast<std::int64_t>(static_cast<double>(Game(c).randomFraction) *
                                            static_cast<double>(span));
        c.result.SetInt(static_cast<std::int32_t>(std::min(pick, std::int64_t{high} - 1)));
    });
    t.Set(0xE29F927A961F8AAA, [](NativeContext& c) {
        float low = c.args.Float(0);
        float high = c.args.Float(1);
        c.result.SetFloat(low + Game(c).randomFraction * (high - low));
    });
    t.Set(0x4F67E8ECA7D3F667, [](NativeContext& c) { c.result.SetUInt(c.host.Now()); });
    t.Set(0x77DFA958FCF100C1,
          [](NativeContext& c) { c.result.SetUInt(static_cast<std::uint32_t>(c.host.Frame())); });

    // The list of keyed items: a valid key, a cursor, each item's key and
    // activity, and releasing an item.
    t.Set(0x8E34C953364A76DD, [](NativeContext& c) {
        c.result.SetBool(Game(c).validItemKeys.count(c.args.Int(0)) > 0);
    });
    t.Set(0x39382EB8DCD8684D, [](NativeContext& c) { Game(c).itemCursor = 0; });
    t.Set(0x3CE3FB167E837D7C, [](NativeContext& c) {
        GameState& g = Game(c);
        if (g.itemCursor < g.items.size())
            c.result.SetInt(g.items[g.itemCursor++].handle);
    });
    auto findItem = [](NativeContext& c) -> KeyedItem* {
        for (KeyedItem& item : Game(c).items)
            if (item.handle == c.args.Int(0))
                return &item;
        return nullptr;
    };
    t.Set(0x724CB89D35B283D0, [findItem](NativeContext& c) {
        if (KeyedItem* item = findItem(c))
            c.result.SetInt(item->key);
    });
    t.Set(0x46E9AE36D8FA6417, [findItem](NativeContext& c) {
        KeyedItem* item = findItem(c);
        c.result.SetBool(item != nullptr && item->active);
    });
    t.Set(0x87ED52AE40EA1A52, [findItem](NativeContext& c) {
        if (KeyedItem* item = findItem(c)) {
            item->released = true;
            item->active = false;
        }
    });
}

} // namespace

void RegisterScriptWorldNatives(NativeTable& t) {
    RegisterClockAndWeather(t);
    RegisterFireAndBullets(t);
    RegisterScenarioPoints(t);
    RegisterScriptsAndUtilities(t);
}

} // namespace sim
