// Embedding interface: a host (the editor) may include this header.
// Modules: bundles of functions, types and globals added to an engine at
// once, and the loading of a module from a shared library.
#pragma once

#include "chai/Convert.h"
#include "chai/State.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace chai {

struct Module {
    std::vector<std::pair<std::string, FunctionPtr>> functions;
    std::vector<std::pair<std::string, TypeRegistration>> types;
    std::vector<std::pair<std::string, Value>> globals;
    // A prebuilt table (the standard library module carries one).
    std::shared_ptr<const Layer> library;
    // Keeps the shared library the module came from loaded.
    std::shared_ptr<void> handle;

    Module& add(FunctionPtr f, const std::string& name) {
        functions.emplace_back(name, std::move(f));
        return *this;
    }
    Module& add(const TypeRegistration& t, const std::string& name) {
        types.emplace_back(name, t);
        return *this;
    }
};
using ModulePtr = std::shared_ptr<Module>;

// The version this engine reports; the standard library module is named
// "chaiscript_stdlib-" followed by it.
const std::string& engine_version();

// The file names module `name` is looked for under in a folder, in order:
// the prefixes "lib" and "", each with the platform's suffix (".so", on
// Windows ".dll") and none.
std::vector<std::string> module_file_names(const std::string& name);

// The standard library as a module (what the library
// "chaiscript_stdlib-<version>" provides).
Module standard_library_module();

// Loads module `name` from a shared library found in one of the paths
// (module_file_names in each; no paths: the bare names, which the system's
// loader looks for). Where no such file is there and the engine has the
// module itself (the standard library under its name), that is given: a
// file found first still loads. Throws load_module_error when a file found
// does not load, or none is found of a module the engine lacks.
ModulePtr load_module(const std::string& name, const std::vector<std::string>& paths);

} // namespace chai

// A shared library that provides module NAME exports a C function
// create_chaiscript_module_NAME (with '-' and '.' written as '_') that
// returns a new Module.
#define CHAI_MODULE_ENTRY(symbol)                                                                  \
    extern "C" __attribute__((visibility("default"))) chai::Module* symbol()
