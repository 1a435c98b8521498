#pragma once
// Which method calls a method_missing of the script may take: every call,
// when one takes values other than objects (its first parameter takes any
// value, or a type of the library: `def method_missing(x, string name)`
// takes `5.digits()`); else those whose object may be an object of a class
// it is for (any class, for one for a Dynamic_Object). The object's origin
// is read from the text (chai/ScriptNames.h): the entity, a value written
// out, the result of a function or method of the script library (a number,
// a text, a Vector3, a handle) and a variable only ever set to one of those
// are no such object, nor is an object made by a class the method_missing
// is not for; anything else may be.
#include "chai/ScriptNames.h"

#include <set>
#include <string>

struct MethodMissingLook {
    // The names of the script library of the checked kind, the entity's
    // name among them.
    const std::set<std::string>* library = nullptr;
    // Every name the script and the files it loads make.
    const std::set<std::string>* made = nullptr;
    // The classes the script's method_missing functions are for (all the
    // files' together; "" for any).
    std::set<std::string> classes_taken;
    // Every class the script and the files it loads define.
    std::set<std::string> classes;
};

// Whether a method_missing of the script takes values other than objects
// of a class (any value, or a type of the library's).
bool TakesOtherValues(const MethodMissingLook& look);

// Whether `call` (a method call of the file `names`) may be taken by a
// method_missing of the script.
bool MayBeTakenByMethodMissing(const chai::NameCall& call, const chai::ScriptNames& names,
                               const MethodMissingLook& look);
