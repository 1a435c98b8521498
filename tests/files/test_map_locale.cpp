// Maps saved and loaded under a C locale whose decimal point is a comma
// read and write exactly as under the "C" locale.
#include "files/LoadMap.h"
#include "files/SaveMap.h"

#include "MapsTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

namespace {

// Locale names differ between systems, so several spellings are tried, and the decimal point is
// checked as well as the name. On success the comma locale stays set for the whole process, so the
// caller has to put "C" back.
const char* SetCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',')
            return name;
    }
    // The loop may have set a locale whose point is not a comma; go back to "C" before reporting
    // none.
    std::setlocale(LC_ALL, "C");
    return nullptr;
}

TEST(MapLocale, AGoldenMapSavesAndLoadsTheSameUnderADecimalComma) {
    if (SetCommaLocale() == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    ASSERT_STREQ(buffer, "1,5"); // the locale bites the C library

    sim::Host host;
    maps_test::GameClock clock{14, 30, 5};
    maps_test::AnswerClock(host, clock);
    maps_test::BuildGoldenScene(host);
    SaveMap("GoldenMap");
    EXPECT_EQ(host.ReadFile("Kestrin/Maps/goldenmap.xml"), maps_test::GoldenMap());

    Editor::Get().UnloadMap();
    maps_test::KnowGoldenModels(host);
    ASSERT_TRUE(LoadMap("Kestrin/Maps/goldenmap.xml"));
    // A C library read under this locale stops at the point: "12.3457" would give 12 here, and
    // "5.5" below would give 5.
    EXPECT_EQ(Editor::Get().worldSettings->spawnPosition.x, 12.3457f);
    ASSERT_EQ(PlacedLights.size(), 1u);
    EXPECT_EQ(PlacedLights[0].range, 5.5f);
    ASSERT_EQ(PlacedPeds.size(), 2u);
    EXPECT_EQ(PlacedPeds[0].Scale, 1.25f);
    std::setlocale(LC_ALL, "C");
}

TEST(MapLocale, APedWithoutWeaponHashGetsItsWeaponsOwnHash) {
    sim::Host host;
    host.streaming().AddKnownModel(41);
    host.WriteFile("Kestrin/Maps/armed.xml", "<Map><Ped Hash=\"41\" Weapon=\"14\"/></Map>");
    ASSERT_TRUE(LoadMap("Kestrin/Maps/armed.xml"));
    ASSERT_EQ(PlacedPeds.size(), 1u);
    // Both sides are compared as unsigned 32-bit values, so a hash with its top bit set matches
    // however the record holds it. The record and the simulated ped must agree on the weapon.
    const std::uint32_t cattleman = sim::Joaat("WEAPON_REVOLVER_CATTLEMAN");
    EXPECT_EQ(static_cast<std::uint32_t>(PlacedPeds[0].WeaponHash), cattleman);
    EXPECT_EQ(host.world().Find(PlacedPeds[0].handle)->setup.currentWeapon, cattleman);
    EXPECT_TRUE(maps_test::HasLine(
        host.LogLines(), "[Warning] [Map] Ped without WeaponHash, using the weapon's own"));
}

} // namespace
