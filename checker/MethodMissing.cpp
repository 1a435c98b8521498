#include "checker/MethodMissing.h"

#include <algorithm>

namespace {

using Kind = chai::ValueOrigin::Kind;

// How far a variable set from another is followed.
constexpr int kMaxHops = 16;

class OriginLook {
public:
    OriginLook(const chai::ScriptNames& names, const MethodMissingLook& look)
        : names_(names), look_(look) {}

    // Whether the value may be an object a method_missing takes.
    bool MayBeTaken(const chai::ValueOrigin& origin, int hops) const {
        if (hops > kMaxHops)
            return true;
        switch (origin.kind) {
        case Kind::Literal:
            return false;
        case Kind::Name:
            return NameMayBeTaken(origin.name, hops);
        case Kind::Call:
            if (Library(origin.name))
                return false;
            if (origin.name == "Dynamic_Object" || look_.classes.count(origin.name) != 0)
                return Takes(origin.name);
            return true;
        case Kind::Method:
            return !Library(origin.name) || origin.call >= names_.calls.size() ||
                   MayBeTaken(names_.calls[origin.call].object, hops + 1);
        case Kind::Unknown:
            break;
        }
        return true;
    }

private:
    // A name of the script library that the script does not make again.
    bool Library(const std::string& name) const {
        return look_.library->count(name) != 0 && look_.made->count(name) == 0;
    }

    // Whether a method_missing takes objects of the class.
    bool Takes(const std::string& class_name) const {
        const std::set<std::string>& taken = look_.classes_taken;
        return taken.count("") != 0 || taken.count("Dynamic_Object") != 0 ||
               taken.count(class_name) != 0;
    }

    bool NameMayBeTaken(const std::string& name, int hops) const {
        const auto set = names_.assigned.find(name);
        if (set == names_.assigned.end())
            // The entity, or a function of the library as a value.
            return !Library(name);
        for (const chai::ValueOrigin& origin : set->second)
            if (MayBeTaken(origin, hops + 1))
                return true;
        return false;
    }

    const chai::ScriptNames& names_;
    const MethodMissingLook& look_;
};

} // namespace

bool TakesOtherValues(const MethodMissingLook& look) {
    return std::any_of(look.classes_taken.begin(), look.classes_taken.end(),
                       [&look](const std::string& type) {
                           return type != "Dynamic_Object" && look.classes.count(type) == 0;
                       });
}

bool MayBeTakenByMethodMissing(const chai::NameCall& call, const chai::ScriptNames& names,
                               const MethodMissingLook& look) {
    if (!call.method || look.classes_taken.empty())
        return false;
    return TakesOtherValues(look) || OriginLook(names, look).MayBeTaken(call.object, 0);
}
