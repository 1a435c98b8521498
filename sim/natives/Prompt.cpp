// The game's button prompts, their groups (an entity's made on first asking)
// and the prompt value the editor keeps while it is open.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

namespace sim {
namespace {
Prompt* ThePrompt(NativeContext& c) {
    return c.host.prompts().Find(c.args.Int(0));
}

void SetMode(NativeTable& t, std::uint64_t hash, PromptMode mode, bool withHoldTime) {
    t.Set(hash, [mode, withHoldTime](NativeContext& c) {
        if (Prompt* p = ThePrompt(c)) {
            p->mode = mode;
            if (withHoldTime)
                p->holdMs = c.args.UInt(1);
        }
    });
}
} // namespace

void RegisterPromptNatives(NativeTable& t) {
    t.Set(0x04F97DE45A519419, [](NativeContext& c) {
        std::int32_t handle = c.host.world().NewHandle();
        c.host.prompts().Begin(handle);
        c.result.SetInt(handle);
    });
    t.Set(0x5DD02A8318420DD7, [](NativeContext& c) {
        if (Prompt* p = ThePrompt(c)) {
            const char* label = c.args.Text(1);
            p->label = label == nullptr ? "" : label;
        }
    });
    t.Set(0xB5352B7494A08258, [](NativeContext& c) {
        if (Prompt* p = ThePrompt(c))
            p->control = c.args.UInt(1);
    });
    SetMode(t, 0x94073D5CA3F16B7B, PromptMode::Hold, true);
    SetMode(t, 0x7B66E89312727274, PromptMode::Mode3, false);
    SetMode(t, 0xCC6656799977741B, PromptMode::Press, false);
    SetMode(t, 0xEA5CCF4EEB2F82D1, PromptMode::Standard, false);
    // Settings the simulation takes no notice of.
    t.Set(0xF4A5C4509BF923B1, [](NativeContext&) {});
    t.Set(0x0C718001B77CA468, [](NativeContext&) {});
    t.Set(0x53CE46C01A089DA1, [](NativeContext&) {});
    t.Set(0xF7AA2696A22AD8B9, [](NativeContext& c) {
        if (Prompt* p = ThePrompt(c))
            p->registered = true;
    });
    t.Set(0x8A0FB4D03A630D21, [](NativeContext& c) {
        if (Prompt* p = ThePrompt(c))
            p->enabled = c.args.Bool(1);
    });
    t.Set(0x71215ACCFDE075EE, [](NativeContext& c) {
        if (Prompt* p = ThePrompt(c))
            p->visible = c.args.Bool(1);
    });
    t.Set(0x347469FBDD1589A9, [](NativeContext& c) {
        Prompt* p = ThePrompt(c);
        c.result.SetBool(p != nullptr && p->registered);
    });
    t.Set(0x00EDE88D4D13CF59, [](NativeContext& c) { c.host.prompts().Delete(c.args.Int(0)); });
    t.Set(0xE0F65F0640EF0617, [](NativeContext& c) {
        Prompt* p = ThePrompt(c);
        c.result.SetBool(p != nullptr && p->holdCompleted);
    });
    auto pressCompleted = [](NativeContext& c) {
        Prompt* p = ThePrompt(c);
        c.result.SetBool(p != nullptr && p->pressCompleted);
    };
    t.Set(0x21E60E230086697F, pressCompleted);
    t.Set(0x2787CC611D3FACC5, pressCompleted);
    t.Set(0xC7D70EAEF92EFF48, [](NativeContext& c) {
        Prompt* p = ThePrompt(c);
        c.result.SetBool(p != nullptr && p->registered && p->enabled &&
                         c.host.controls().IsPressed(p->control));
    });

    // The prompt value the editor keeps while it is open.
    t.Set(0xD9459157EB22C895,
          [](NativeContext& c) { c.result.SetInt(c.host.prompts().storedValue); });
    t.Set(0x6095358C4142932A,
          [](NativeContext& c) { c.host.prompts().valuesHandedBack.push_back(c.args.Int(0)); });

    // Prompt groups: (prompt, group, tab); an entity's group is made on
    // first asking, an entity that does not exist has none.
    t.Set(0x2F11D3A254169EA4, [](NativeContext& c) {
        if (Prompt* p = c.host.prompts().Find(c.args.Int(0)))
            p->group = c.args.Int(1);
    });
    t.Set(0xB796970BD125FCE8, [](NativeContext& c) {
        Entity* e = c.host.world().Find(c.args.Int(0));
        if (e == nullptr)
            return;
        if (e->promptGroup == 0)
            e->promptGroup = c.host.world().NewHandle();
        c.result.SetInt(e->promptGroup);
    });
}

} // namespace sim
