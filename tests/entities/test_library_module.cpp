// The script library module of the lights' run-time engines: looked for once
// per process, by full path in the editor's Kestrin/modules folder only, and
// else the script library's own copy under the module's name.
#include "EntityScene.h"

#include "chai/Module.h"
#include "entities/LibraryModule.h"
#include "entities/ScriptHost.h"
#include "entities/ScriptRunners.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using entity_scene::Scene;

constexpr const char* kFailed = "[Note] [pLight] Constructor failed to initialize..";

std::filesystem::path BuiltModule() {
    return std::filesystem::path(KESTRIN_MODULE_DIR) / LibraryModuleFileNames().front();
}

void PlaceLights(int n) {
    for (int i = 0; i < n; ++i)
        PlacedLights.push_back(pLight(90001 + i, 255, 255, 255, 5.0f, 100.0f, Vector3()));
}

// Whether the process has loaded the library file at `path`.
bool Loaded(const std::filesystem::path& path) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        ::dlclose(handle);
    return handle != nullptr;
}

std::vector<std::string> ModuleName() {
    return {"chaiscript_stdlib-" + chai::engine_version()};
}

// Without a file of it, every light loads the script library's own copy of
// the module: the editor's library ships it. Nothing is reported.
TEST(LibraryModule, WithoutAFileEveryLightLoadsTheShippedCopy) {
    Scene scene;
    PlaceLights(5);
    EXPECT_TRUE(scene.LogLinesStartingWith(kFailed).empty());
    EXPECT_EQ(ProcessModuleSearch().Looks(), 1);
    EXPECT_FALSE(ProcessModuleSearch().Folder().has_value());
    EXPECT_FALSE(Loaded(BuiltModule()));
    for (const pLight& light : PlacedLights) {
        ASSERT_NE(light.engines, nullptr);
        ASSERT_TRUE(light.engines->Ready());
        EXPECT_EQ(light.engines->runtime->loaded_modules(), ModuleName());
    }
}

TEST(LibraryModule, FoundInTheShippedFolderEveryLightLoadsIt) {
    Scene scene;
    const std::filesystem::path folder = std::filesystem::current_path() / "Kestrin" / "modules";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(BuiltModule(), folder / BuiltModule().filename());
    PlaceLights(3);
    EXPECT_TRUE(scene.LogLinesStartingWith(kFailed).empty());
    EXPECT_EQ(ProcessModuleSearch().Folder(), folder.string());
    EXPECT_EQ(ProcessModuleSearch().Looks(), 1);
    EXPECT_TRUE(Loaded(folder / BuiltModule().filename()));
    for (const pLight& light : PlacedLights) {
        ASSERT_NE(light.engines->runtime, nullptr);
        EXPECT_EQ(light.engines->runtime->loaded_modules(), ModuleName());
    }
}

// A light stopped by a bound runs again, once the editor closes, in a
// fresh engine built as its first was: with the module loaded and the
// entities' run bounds.
TEST(LibraryModule, ALightsRenewedEngineLoadsTheModuleAgain) {
    Scene scene;
    scene.WriteScript("l.chai", "Light.SetRange(Light.GetRange() + 1.0)\nwhile (true) { }\n");
    scene.AddScripted(entity_scene::Kind::Light, "l.chai");
    pLight& light = PlacedLights.front();
    scene.host.RunFrame(); // past the light's gate
    RunEntityScripts();
    ASSERT_TRUE(light.scriptStopped);
    ASSERT_NE(light.engines->runtime, nullptr);
    EXPECT_EQ(light.engines->runtime->loaded_modules(), ModuleName());
    EXPECT_TRUE(scene.LogLinesStartingWith(kFailed).empty());
    // Without its bounds the run below would never end.
    ASSERT_TRUE(light.engines->runtime->limits() == ScriptRunLimits())
        << "the renewed engine lacks the entities' run bounds";
    ClearScriptFailures();
    scene.host.RunFrame();
    RunEntityScripts();
    EXPECT_EQ(light.range, 2.0f);
    EXPECT_TRUE(light.scriptStopped) << "stopped by its bound again";
}

// A file in the shipped folder that does not load fails every light's
// set-up, as the module's absence once did: each says so, none has a
// run-time engine, and the file is tried once.
TEST(LibraryModule, AFileThatDoesNotLoadFailsEveryLight) {
    Scene scene;
    const std::filesystem::path folder = std::filesystem::current_path() / "Kestrin" / "modules";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / BuiltModule().filename()) << "not a library";
    PlaceLights(3);
    EXPECT_EQ(scene.LogLinesStartingWith(kFailed).size(), 3u);
    EXPECT_TRUE(ProcessModuleSearch().IsUnusable());
    for (const pLight& light : PlacedLights) {
        ASSERT_NE(light.engines, nullptr);
        EXPECT_TRUE(light.engines->host && light.engines->host->savedReady);
        EXPECT_EQ(light.engines->runtime, nullptr);
    }
}

// A module file in the game's own folder, where a bare name would be looked
// for, is never loaded.
TEST(LibraryModule, AFileBesideTheGameIsNotLoaded) {
    Scene scene;
    const std::filesystem::path beside = std::filesystem::current_path() / BuiltModule().filename();
    std::filesystem::copy_file(BuiltModule(), beside);
    PlaceLights(2);
    EXPECT_TRUE(scene.LogLinesStartingWith(kFailed).empty());
    EXPECT_FALSE(ProcessModuleSearch().Folder().has_value());
    EXPECT_FALSE(Loaded(beside));
    for (const pLight& light : PlacedLights)
        EXPECT_EQ(light.engines->runtime->loaded_modules(), ModuleName());
}

TEST(LibraryModule, OnlyFullPathsAreLookedThrough) {
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::copy_file(BuiltModule(), here / BuiltModule().filename());
    LibraryModuleSearch relative({"."});
    EXPECT_FALSE(relative.Folder().has_value());
    LibraryModuleSearch full({(here / "nowhere").string(), here.string()});
    EXPECT_EQ(full.Folder(), here.string());
    std::filesystem::remove(here / BuiltModule().filename());
    EXPECT_EQ(full.Folder(), here.string()); // the first answer is kept
    EXPECT_EQ(full.Looks(), 1);
    EXPECT_FALSE(full.IsUnusable());
    full.Unusable();
    EXPECT_FALSE(full.Folder().has_value());
    EXPECT_TRUE(full.IsUnusable());
}

} // namespace
