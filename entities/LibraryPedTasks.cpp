// The ped's own operations: tasks, movement, scenarios, animations, speech
// and effects.
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/PedTaskOperations.h"

void BindPedTaskFunctions(BinderTable& t) {
    const auto member = [&t](std::string_view name, auto function) {
        t.Member(ScriptContext::Ped, name, [function] { return chai::fun(function); });
    };
    member("GoToEntityWithOffset", &pedlib::GoToEntityWithOffset);
    member("TaskPause", &pedlib::TaskPause);
    member("GoToPlayer", &pedlib::GoToPlayer);
    member("AimGunAtPlayer", &pedlib::AimGunAtPlayer);
    member("HandsUp", &pedlib::HandsUp);
    member("Jump", &pedlib::Jump);
    member("LookAtPlayer", &pedlib::LookAtPlayer);
    member("ClearAllTasks", &pedlib::ClearAllTasks);
    member("LassoPlayer", &pedlib::LassoPlayer);
    member("TaskLassoPed", &pedlib::LassoPlayer);
    member("StandStill", &pedlib::StandStill);
    member("PlayScenarioAtPlace", &pedlib::PlayScenarioAtPlace);
    member("FacePlayer", &pedlib::FacePlayer);
    member("CombatPlayer", &pedlib::CombatPlayer);
    member("PLayAmbientSpeech", &pedlib::PLayAmbientSpeech);
    member("AttachObjectToPed", &pedlib::AttachObjectToPed);
    member("PlayAnimation", &pedlib::PlayAnimation);
    member("GetCurrentAnimationTime", &pedlib::GetCurrentAnimationTime);
    member("StopAnimation", &pedlib::StopAnimation);
    member("ConfrontPlayer", &pedlib::ConfrontPlayer);
    member("TaskWander", &pedlib::TaskWander);
    member("PlayAnimationOnScenario", &pedlib::PlayAnimationOnScenario);
    member("AttackPed", &pedlib::AttackPed);
    member("GoStraightToPosition", &pedlib::GoStraightToPosition);
    member("GoToPosition", &pedlib::GoToPosition);
    member("KeepTask", &pedlib::KeepTask);
    member("GoToCoordsNavMesh", &pedlib::GoToCoordsNavMesh);
    member("StartLoopedParticleEffectOnBone", &pedlib::StartLoopedParticleEffectOnBone);
    member("BloodFountain", &pedlib::BloodFountain);
    member("UseClosestScenario", &pedlib::UseClosestScenario);
    member("GetScenarioPointPedIsUsing", &pedlib::GetScenarioPointPedIsUsing);
    member("TaskWanderSwim", &pedlib::TaskWanderSwim);
    member("TaskLootEntity", &pedlib::TaskLootEntity);
}
