// Screen drawing: the text state, texts, rectangles, sprites, and frontend
// sounds, recorded in the order of the frame; world markers and hiding the
// HUD.
#include "sim/Host.h"
#include "sim/natives/Arguments.h"
#include "sim/natives/Natives.h"

#include <string>

namespace sim {
namespace {

Colour ColourAt(const NativeArgs& a, std::size_t first) {
    return {a.Int(first), a.Int(first + 1), a.Int(first + 2), a.Int(first + 3)};
}

} // namespace

void RegisterHudNatives(NativeTable& t) {
    t.Set(0x4170B650590B3B00, [](NativeContext& c) {
        c.host.textStyle().scaleX = c.args.Float(0);
        c.host.textStyle().scaleY = c.args.Float(1);
    });
    t.Set(0x50A41AD966910F03,
          [](NativeContext& c) { c.host.textStyle().colour = ColourAt(c.args, 0); });
    t.Set(0xBE5261939FBECB8C,
          [](NativeContext& c) { c.host.textStyle().centred = c.args.Bool(0); });
    t.Set(0x1BE39DBAA7263CA5, [](NativeContext& c) {
        for (std::size_t i = 0; i < 5; ++i)
            c.host.textStyle().effect[i] = c.args.Int(i);
    });
    // DisplayText (game text, x, y): draws with the text state set before it;
    // the state then starts afresh.
    t.Set(0xD79334A4BB99BAD1, [](NativeContext& c) {
        DrawItem item;
        item.kind = DrawKind::Text;
        item.text.text = TextOrEmpty(c.args.Text(0));
        item.text.x = c.args.Float(1);
        item.text.y = c.args.Float(2);
        item.text.style = c.host.textStyle();
        c.host.CurrentFrame().items.push_back(std::move(item));
        c.host.textStyle() = TextStyle{};
    });
    t.Set(0x405224591DF02025, [](NativeContext& c) {
        DrawItem item;
        item.kind = DrawKind::Rect;
        item.rect = {c.args.Float(0), c.args.Float(1), c.args.Float(2), c.args.Float(3),
                     ColourAt(c.args, 4)};
        c.host.CurrentFrame().items.push_back(std::move(item));
    });
    t.Set(0xC9884ECADE94CB34, [](NativeContext& c) {
        DrawItem item;
        item.kind = DrawKind::Sprite;
        item.sprite.dictionary = TextOrEmpty(c.args.Text(0));
        item.sprite.texture = TextOrEmpty(c.args.Text(1));
        item.sprite.x = c.args.Float(2);
        item.sprite.y = c.args.Float(3);
        item.sprite.width = c.args.Float(4);
        item.sprite.height = c.args.Float(5);
        item.sprite.heading = c.args.Float(6);
        item.sprite.colour = ColourAt(c.args, 7);
        c.host.CurrentFrame().items.push_back(std::move(item));
    });
    // Frontend sounds: prepare (name, set) answers ready; play records it.
    t.Set(0x0F2A2175734926D8, [](NativeContext& c) { c.result.SetBool(true); });
    t.Set(0x67C540AA08E4A6F5, [](NativeContext& c) {
        c.host.CurrentFrame().sounds.push_back(
            {TextOrEmpty(c.args.Text(0)), TextOrEmpty(c.args.Text(1))});
    });

    t.Set(0x36CDD81627A6FCD2,
          [](NativeContext& c) { c.host.hud().hudHiddenFrame = c.host.Frame(); });

    // (type, position, direction, rotation, scale, r, g, b, a, bob, face
    // camera, 2, rotate, texture dictionary, texture, draw on entities).
    t.Set(0x2A32FAA57B937173, [](NativeContext& c) {
        Marker m;
        m.frame = c.host.Frame();
        m.type = c.args.UInt(0);
        m.position = c.args.Vector(1);
        m.direction = c.args.Vector(4);
        m.rotation = c.args.Vector(7);
        m.scale = c.args.Vector(10);
        m.r = c.args.Int(13);
        m.g = c.args.Int(14);
        m.b = c.args.Int(15);
        m.a = c.args.Int(16);
        m.rotate = c.args.Bool(20);
        c.host.hud().markers.push_back(m);
    });
}

} // namespace sim
