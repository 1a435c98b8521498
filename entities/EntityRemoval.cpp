#include "entities/EntityRemoval.h"

#include "host/EntityNatives.h"

void RemoveGameEntity(Handle entity) {
    game::entity::SetEntityScriptOwned(entity, 1, 1);
    game::entity::SetEntityPosition(entity, 0.0f, 0.0f, 0.0f, 0, 0, 0);
    game::entity::DeleteGameEntity(&entity);
}
