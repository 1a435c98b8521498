// The ped's own operations: state queries, settings and appearance.
#include "chai/Convert.h"
#include "entities/Binders.h"
#include "entities/LibraryAreas.h"
#include "entities/pPed.h"

void BindPedStateFunctions(BinderTable& t) {
    t.Member(ScriptContext::Ped, "Id", [] { return chai::fun(&pPed::Id); });
}
