// Plain arguments for calling any function of the script library from a
// test script: what a script writer would pass for each parameter.
#pragma once

#include "chai/ChaiScript.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "host/Vector3.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace entitytest {

// An argument as a script writes it: a plain value of the parameter's type
// ("zero" is a Vector3 the test adds, as a light's script cannot make one).
inline std::string Argument(const chai::ParamSpec& param) {
    if (param.type == nullptr)
        return "0";
    const std::type_info& t = *param.type;
    if (t == typeid(bool))
        return "false";
    if (t == typeid(std::string))
        return "\"\"";
    if (t == typeid(Vector3))
        return "zero";
    if (param.num != chai::NumKind::None)
        return "0";
    ADD_FAILURE() << "a parameter of type " << t.name();
    return "0";
}

// Whether the parameter is one of the entity records.
inline bool IsRecord(const chai::ParamSpec& param) {
    return param.type != nullptr && (*param.type == typeid(pObject) ||
                                     *param.type == typeid(pPed) || *param.type == typeid(pLight));
}

} // namespace entitytest
