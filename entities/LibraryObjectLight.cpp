// The object's and the light's own operations (members of pObject, reached
// as "Object", and of pLight, reached as "Light").
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/pLight.h"
#include "entities/pObject.h"

void BindObjectLightFunctions(BinderTable& t) {
    using C = ScriptContext;
    t.Member(C::Object, "GetId", [] { return chai::fun(&pObject::GetId); });

    t.Member(C::Light, "SetRange", [] { return chai::fun(&pLight::SetRange); });
    t.Member(C::Light, "SetIntensity", [] { return chai::fun(&pLight::SetIntensity); });
    t.Member(C::Light, "SetColor", [] { return chai::fun(&pLight::SetColor); });
    t.Member(C::Light, "SetPosition", [] { return chai::fun(&pLight::SetPosition); });
    t.Member(C::Light, "GetPosition", [] { return chai::fun(&pLight::GetPosition); });
    t.Member(C::Light, "GetRange", [] { return chai::fun(&pLight::GetRange); });
}
