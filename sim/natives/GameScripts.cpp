// The game's own scripts, the mission flag, random numbers, the game timer,
// the frame count and a list of keyed items.
#include "sim/Host.h"
#include "sim/natives/Arguments.h"
#include "sim/natives/Natives.h"

#include <cstdint>
#include <string>

namespace sim {
void RegisterGameScriptNatives(NativeTable& t) {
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
        c.result.SetInt(Game(c).random.Int(c.args.Int(0), c.args.Int(1)));
    });
    t.Set(0xE29F927A961F8AAA, [](NativeContext& c) {
        c.result.SetFloat(Game(c).random.Float(c.args.Float(0), c.args.Float(1)));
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

} // namespace sim
