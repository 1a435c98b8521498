#include "tests/editor/EditorScene.h"

#include "editor/FreeCamera.h"
#include "host/PromptManager.h"

#include <gtest/gtest.h>

namespace edtest {

EditorScene::EditorScene() {
    // F5 reads the pickup catalogue; a missing one would open an error window.
    host.WriteFile("Kestrin/Objects/Pickups.xml",
                   "<List>\n    <PickupObject PickupHash=\"-1354153129\" ModelHash=\"12\" "
                   "DisplayName=\"Whisky\"/>\n</List>\n");
    MainLoopSetUp(state);
    state.mainMenu = ListMenu("Kestrin", 6);
    for (const char* model : {kChair, kBarrel, kPedModel, kWagon, "p_apple01x", "pickup_apple"})
        host.streaming().AddKnownModel(sim::Joaat(model));
    host.streaming().loadDelayMs = 0;
}

void EditorScene::Aim(sim::Vec3 from, float pitch, float yaw) {
    sim::Camera* camera = host.cameras().Find(TheFreeCamera->camera);
    ASSERT_NE(camera, nullptr) << "no editor camera";
    camera->position = from;
    camera->rotation = {pitch, 0.0f, yaw};
}

void EditorScene::OpenAndAim(sim::Vec3 from, float pitch, float yaw) {
    TapF5();
    Aim(from, pitch, yaw);
    Frames(1);
}

std::int32_t EditorScene::WorldObject(const char* model, sim::Vec3 at) {
    return host.world().CreateEntity(sim::EntityKind::Object, sim::Joaat(model), at);
}

std::size_t EditorScene::ShownPrompts(const std::string& id) const {
    std::size_t shown = 0;
    for (const Prompt& p : PromptList)
        if (p.id == id)
            if (const sim::Prompt* game = const_cast<sim::Host&>(host).prompts().Find(p.handle))
                shown += game->visible && game->enabled ? 1 : 0;
    return shown;
}

std::size_t EditorScene::PromptsWithId(const std::string& id) const {
    std::size_t count = 0;
    for (const Prompt& p : PromptList)
        count += p.id == id ? 1 : 0;
    return count;
}

} // namespace edtest
