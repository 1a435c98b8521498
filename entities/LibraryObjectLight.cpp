// The object's and the light's own operations (members of pObject, reached
// as "Object", and of pLight, reached as "Light").
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/StandInAnswers.h"
#include "entities/library/ObjectLightFunctions.h"
#include "entities/pLight.h"
#include "entities/pObject.h"

void BindObjectLightFunctions(BinderTable& t) {
    namespace lib = scriptlib;
    t.RecordMember("GetId", &pObject::GetId);
    t.Bind(ScriptContext::Object, RegistrationKind::Member, "GetPosition",
           Answered(&lib::ObjectGetPosition, &standin::ObjectGetPosition));
    t.Bind(ScriptContext::Object, RegistrationKind::Member, "SetPosition",
           Answered(&lib::ObjectSetPosition, &standin::ObjectSetPosition));
    t.Member("GetDistanceToPlayer", &lib::ObjectGetDistanceToPlayer);
    t.Member("IsTouchingPlayer", &lib::ObjectIsTouchingPlayer);
    t.Member("IsObjectInWater", &lib::ObjectIsInWater);
    t.Member("IsObjectInAir", &lib::ObjectIsInAir);
    t.Member("AttachEntity", &lib::ObjectAttachEntity);
    t.Member("ApplyForceCenter", &lib::ObjectApplyForceCenter);
    t.Member("ApplyForce", &lib::ObjectApplyForce);
    t.Member("GetRightVector", &lib::ObjectGetRightVector);
    t.Member("GetForwardVector", &lib::ObjectGetForwardVector);
    t.Member("GetUpVector", &lib::ObjectGetUpVector);

    // A light's own fields: the record alone, from any thread.
    t.RecordMember("SetRange", &pLight::SetRange);
    t.RecordMember("SetIntensity", &pLight::SetIntensity);
    t.RecordMember("SetColor", &pLight::SetColor);
    t.RecordMember("SetPosition", &pLight::SetPosition);
    t.RecordMember("GetPosition", &pLight::GetPosition);
    t.RecordMember("GetRange", &pLight::GetRange);
    t.Member("GetDistanceToPlayer", &lib::LightGetDistanceToPlayer);
}
