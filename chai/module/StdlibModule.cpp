// The standard library packaged as a module that engines load at run time.
#include "chai/Module.h"
#include "chai/stdlib/Library.h"

CHAI_MODULE_ENTRY(create_chaiscript_module_chaiscript_stdlib_6_1_0) {
    auto* m = new chai::Module();
    m->library = chai::standard_library();
    return m;
}
