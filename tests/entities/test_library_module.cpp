// The script library module of the lights' run-time engines: looked for once
// per process, by full path in the editor's Kestrin/modules folder only.
#include "EntityScene.h"

#include "entities/LibraryModule.h"

#include <gtest/gtest.h>

#include <filesystem>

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

TEST(LibraryModule, MissingItIsLookedForOnceAndEveryLightSaysSo) {
    Scene scene;
    PlaceLights(5);
    EXPECT_EQ(scene.LogLinesStartingWith(kFailed).size(), 5u);
    EXPECT_EQ(ProcessModuleSearch().Looks(), 1);
    EXPECT_FALSE(ProcessModuleSearch().Folder().has_value());
    for (const pLight& light : PlacedLights) {
        ASSERT_NE(light.engines, nullptr);
        EXPECT_TRUE(light.engines->host && light.engines->host->savedReady);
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
    for (const pLight& light : PlacedLights) {
        ASSERT_NE(light.engines->runtime, nullptr);
        EXPECT_EQ(light.engines->runtime->loaded_modules().size(), 1u);
    }
}

// A module file in the game's own folder, where a bare name would be looked
// for, is never loaded.
TEST(LibraryModule, AFileBesideTheGameIsNotLoaded) {
    Scene scene;
    std::filesystem::copy_file(BuiltModule(),
                               std::filesystem::current_path() / BuiltModule().filename());
    PlaceLights(2);
    EXPECT_EQ(scene.LogLinesStartingWith(kFailed).size(), 2u);
    EXPECT_FALSE(ProcessModuleSearch().Folder().has_value());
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
    full.Unusable();
    EXPECT_FALSE(full.Folder().has_value());
}

} // namespace
