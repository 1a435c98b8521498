#include "chai/Module.h"

#include "chai/Errors.h"

#include <dlfcn.h>

namespace chai {

const std::string& engine_version() {
    static const std::string version = "6.1.0";
    return version;
}

ModulePtr load_module(const std::string& name, const std::vector<std::string>& paths) {
    std::string symbol = "create_chaiscript_module_" + name;
    for (char& c : symbol)
        if (c == '-' || c == '.')
            c = '_';
    std::vector<std::string> dirs = paths;
    if (dirs.empty())
        dirs.push_back("");
    std::string errors;
    for (const auto& dir : dirs) {
        for (const char* prefix : {"lib", ""}) {
            for (const char* suffix : {".so", ""}) {
                std::string path = dir;
                if (!path.empty() && path.back() != '/')
                    path += '/';
                path += prefix + name + suffix;
                void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
                if (!h) {
                    const char* e = ::dlerror();
                    errors += "\n  " + std::string(e ? e : path);
                    continue;
                }
                auto create = reinterpret_cast<Module* (*)()>(::dlsym(h, symbol.c_str()));
                if (!create) {
                    errors += "\n  " + path + ": no " + symbol;
                    ::dlclose(h);
                    continue;
                }
                ModulePtr m(create());
                m->handle = std::shared_ptr<void>(h, [](void*) {
                    // Function objects made by the library may outlive any one
                    // engine, so the library stays loaded.
                });
                return m;
            }
        }
    }
    throw exception::load_module_error("Unable to find module: " + name + " Errors:" + errors);
}

} // namespace chai
