#include "chai/Module.h"

#include "chai/Errors.h"
#include "chai/stdlib/Library.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace chai {

const std::string& engine_version() {
    static const std::string version = "6.1.0";
    return version;
}

std::vector<std::string> module_file_names(const std::string& name) {
#ifdef _WIN32
    const char* suffix = ".dll";
#else
    const char* suffix = ".so";
#endif
    std::vector<std::string> out;
    for (const char* prefix : {"lib", ""})
        for (const char* end : {suffix, ""})
            out.push_back(prefix + name + end);
    return out;
}

Module standard_library_module() {
    Module m;
    m.library = standard_library();
    return m;
}

namespace {

// The module the engine has itself under `name`, or null.
ModulePtr own_module(const std::string& name) {
    if (name == "chaiscript_stdlib-" + engine_version())
        return std::make_shared<Module>(standard_library_module());
    return nullptr;
}

} // namespace

ModulePtr load_module(const std::string& name, const std::vector<std::string>& paths) {
    std::string symbol = "create_chaiscript_module_" + name;
    for (char& c : symbol)
        if (c == '-' || c == '.')
            c = '_';
    std::vector<std::string> dirs = paths;
    if (dirs.empty())
        dirs.push_back("");
    const std::vector<std::string> names = module_file_names(name);
    std::string errors;
    // A file that is there but does not load is an error, not a reason to
    // take the engine's own copy instead.
    bool found = false;
    for (const auto& dir : dirs) {
        for (const std::string& file : names) {
            std::string path = dir;
            if (!path.empty() && path.back() != '/')
                path += '/';
            path += file;
            // A bare name is the system loader's to look for; in a folder,
            // only a file that is there is tried.
            std::error_code error;
            if (!dir.empty() && !std::filesystem::is_regular_file(path, error)) {
                errors += "\n  " + path + ": no such file";
                continue;
            }
            void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!h) {
                const char* e = ::dlerror();
                errors += "\n  " + std::string(e ? e : path);
                found = found || !dir.empty();
                continue;
            }
            found = true;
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
    if (!found)
        if (ModulePtr own = own_module(name))
            return own;
    throw exception::load_module_error("Unable to find module: " + name + " Errors:" + errors);
}

} // namespace chai
