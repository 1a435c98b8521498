#pragma once
// The line after an error before the runs at a bare name inside a method
// of a class that is the class's own: an attribute (`fuel` for
// `this.fuel`, "Can not find object: fuel" in the game) or a method called
// without its object (`burn(1)` for `this.burn(1)`, a failed dispatch). A
// method's object is `this`, and only `this.` reaches what is the object's.
#include "chai/ScriptNames.h"
#include "checker/KnownCalls.h"

#include <string>

// For a name nothing else makes, read or called inside a method of a class
// that declares it or sets it through `this.`: "fuel is an attribute of
// Lantern: its methods reach it as this.fuel". Empty otherwise.
std::string AttributeThisHint(const chai::NameCall& call, const KnownCalls& known);

// For a plain call inside a method of a class that a method of the class
// takes with the object first: "burn is a method of Lantern: its methods
// call it as this.burn(...)". Empty otherwise.
std::string MethodThisHint(const chai::NameCall& call, const KnownCalls& known);
