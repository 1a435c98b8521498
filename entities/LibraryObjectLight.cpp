// The object's and the light's own operations (members of pObject, reached
// as "Object", and of pLight, reached as "Light").
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/library/ObjectLightFunctions.h"
#include "entities/pLight.h"
#include "entities/pObject.h"

void BindObjectLightFunctions(BinderTable& t) {
    using C = ScriptContext;
    namespace lib = scriptlib;
    t.Member(C::Object, "GetId", [] { return chai::fun(&pObject::GetId); });
    t.Member(C::Object, "GetPosition", [] { return chai::fun(&lib::ObjectGetPosition); });
    t.Member(C::Object, "SetPosition", [] { return chai::fun(&lib::ObjectSetPosition); });
    t.Member(C::Object, "GetDistanceToPlayer",
             [] { return chai::fun(&lib::ObjectGetDistanceToPlayer); });
    t.Member(C::Object, "IsTouchingPlayer", [] { return chai::fun(&lib::ObjectIsTouchingPlayer); });
    t.Member(C::Object, "IsObjectInWater", [] { return chai::fun(&lib::ObjectIsInWater); });
    t.Member(C::Object, "IsObjectInAir", [] { return chai::fun(&lib::ObjectIsInAir); });
    t.Member(C::Object, "AttachEntity", [] { return chai::fun(&lib::ObjectAttachEntity); });
    t.Member(C::Object, "ApplyForceCenter", [] { return chai::fun(&lib::ObjectApplyForceCenter); });
    t.Member(C::Object, "ApplyForce", [] { return chai::fun(&lib::ObjectApplyForce); });
    t.Member(C::Object, "GetRightVector", [] { return chai::fun(&lib::ObjectGetRightVector); });
    t.Member(C::Object, "GetForwardVector", [] { return chai::fun(&lib::ObjectGetForwardVector); });
    t.Member(C::Object, "GetUpVector", [] { return chai::fun(&lib::ObjectGetUpVector); });

    t.Member(C::Light, "SetRange", [] { return chai::fun(&pLight::SetRange); });
    t.Member(C::Light, "SetIntensity", [] { return chai::fun(&pLight::SetIntensity); });
    t.Member(C::Light, "SetColor", [] { return chai::fun(&pLight::SetColor); });
    t.Member(C::Light, "SetPosition", [] { return chai::fun(&pLight::SetPosition); });
    t.Member(C::Light, "GetPosition", [] { return chai::fun(&pLight::GetPosition); });
    t.Member(C::Light, "GetRange", [] { return chai::fun(&pLight::GetRange); });
    t.Member(C::Light, "GetDistanceToPlayer",
             [] { return chai::fun(&lib::LightGetDistanceToPlayer); });
}
