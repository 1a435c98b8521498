#pragma once
// The game prompts the editor created, each under a string id. Every
// operation acts on all prompts that carry the id.
#include "host/Vector3.h"

#include <string>
#include <vector>

struct Prompt {
    Handle handle = 0;
    std::string id;
};

// The prompts in creation order.
extern std::vector<Prompt> PromptList;

class PromptManager {
public:
    static PromptManager& Get();

    // Creates a game prompt on the control with the label and appends it to
    // the list. Mode 1 is a hold prompt (hold time in ms), 3 and 4 the
    // game's other modes, anything else a plain press.
    void Create(const std::string& control, const std::string& label, int mode, bool enabled,
                bool visible, const std::string& id, int holdMs);
    // Deletes every game prompt with the id and drops its record.
    void Remove(const std::string& id);
    void Hide(const std::string& id);
    void Show(const std::string& id);
    // Disables (without hiding) every "SelectObject" prompt.
    void DisableSelect();
    bool Exists(const std::string& id) const;
    // Hides "SelectObject" and "DeleteObject", shows "Rotate_left",
    // "Rotate_right", "Place" and "Quick_Place".
    void ShowPlacementSet();
    // Kind 1: has the hold of any prompt with the id completed; kind 2: is
    // any of them being pressed. Any other kind is false.
    bool Check(const std::string& id, int kind) const;

    // What Editor::Open got from the game and Editor::Close hands back.
    std::int32_t storedValue = 0;

private:
    PromptManager() = default;
    void SetEnabledVisible(const std::string& id, bool on);
};
