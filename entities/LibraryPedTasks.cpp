// The ped's own operations: tasks, movement, scenarios, animations, speech
// and effects.
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/PedTaskOperations.h"

void BindPedTaskFunctions(BinderTable& t) {
    t.Member("GoToEntityWithOffset", &pedlib::GoToEntityWithOffset);
    t.Member("TaskPause", &pedlib::TaskPause);
    t.Member("GoToPlayer", &pedlib::GoToPlayer);
    t.Member("AimGunAtPlayer", &pedlib::AimGunAtPlayer);
    t.Member("HandsUp", &pedlib::HandsUp);
    t.Member("Jump", &pedlib::Jump);
    t.Member("LookAtPlayer", &pedlib::LookAtPlayer);
    t.Member("ClearAllTasks", &pedlib::ClearAllTasks);
    t.Member("LassoPlayer", &pedlib::LassoPlayer);
    t.Member("TaskLassoPed", &pedlib::LassoPlayer);
    t.Member("StandStill", &pedlib::StandStill);
    t.Member("PlayScenarioAtPlace", &pedlib::PlayScenarioAtPlace);
    t.Member("FacePlayer", &pedlib::FacePlayer);
    t.Member("CombatPlayer", &pedlib::CombatPlayer);
    t.Member("PLayAmbientSpeech", &pedlib::PLayAmbientSpeech);
    t.Member("AttachObjectToPed", &pedlib::AttachObjectToPed);
    t.Member("PlayAnimation", &pedlib::PlayAnimation);
    t.Member("GetCurrentAnimationTime", &pedlib::GetCurrentAnimationTime);
    t.Member("StopAnimation", &pedlib::StopAnimation);
    t.Member("ConfrontPlayer", &pedlib::ConfrontPlayer);
    t.Member("TaskWander", &pedlib::TaskWander);
    t.Member("PlayAnimationOnScenario", &pedlib::PlayAnimationOnScenario);
    t.Member("AttackPed", &pedlib::AttackPed);
    t.Member("GoStraightToPosition", &pedlib::GoStraightToPosition);
    t.Member("GoToPosition", &pedlib::GoToPosition);
    t.Member("KeepTask", &pedlib::KeepTask);
    t.Member("GoToCoordsNavMesh", &pedlib::GoToCoordsNavMesh);
    t.Member("StartLoopedParticleEffectOnBone", &pedlib::StartLoopedParticleEffectOnBone);
    t.Member("BloodFountain", &pedlib::BloodFountain);
    t.Member("UseClosestScenario", &pedlib::UseClosestScenario);
    t.Member("GetScenarioPointPedIsUsing", &pedlib::GetScenarioPointPedIsUsing);
    t.Member("TaskWanderSwim", &pedlib::TaskWanderSwim);
    t.Member("TaskLootEntity", &pedlib::TaskLootEntity);
}
