#include "checker/ThisHints.h"

std::string AttributeThisHint(const chai::NameCall& call, const KnownCalls& known) {
    if (call.method || call.in_class.empty() || !known.ClassHasAttribute(call.in_class, call.name))
        return {};
    return call.name + " is an attribute of " + call.in_class + ": its methods reach it as this." +
           call.name + "\n";
}

std::string MethodThisHint(const chai::NameCall& call, const KnownCalls& known) {
    if (call.method || call.value || call.in_class.empty() || !known.scripts())
        return {};
    for (const ScriptFileNames& file : known.scripts()->files)
        for (const chai::DefinedFunction& def : file.names.defs)
            if (def.name == call.name && def.class_name == call.in_class && !def.constructor() &&
                def.arity() == call.arguments + 1)
                return call.name + " is a method of " + call.in_class +
                       ": its methods call it as this." + call.name + "(...)\n";
    return {};
}
