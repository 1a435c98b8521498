// The standard library packaged as a module that engines load at run time.
#include "chai/Module.h"

CHAI_MODULE_ENTRY(create_chaiscript_module_chaiscript_stdlib_6_1_0) {
    return new chai::Module(chai::standard_library_module());
}
