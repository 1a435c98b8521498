// The pickup and effect lists the package ships, read through the editor's
// own readers from a game folder laid out as a player unpacks it, and held
// against the table of sources in docs/catalogue-files.md.
#include "files/Catalogues.h"
#include "sim/Host.h"
#include "sim/Joaat.h"

#include "FilesTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The root of the source tree, given as a macro by the build; the package files and the document
// are read from there, not from the host's folder.
const std::string kSource = KESTRIN_SOURCE_DIR;

// Splits one table row at its bars and strips spaces and backticks from both ends of each cell: "|
// `A_B` | 12 |" gives "A_B" and "12". The text before the first bar is dropped.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    std::getline(in, cell, '|'); // before the first bar
    while (std::getline(in, cell, '|')) {
        const auto first = cell.find_first_not_of(" `");
        const auto last = cell.find_last_not_of(" `");
        // A cell of nothing but spaces and backticks has no first character to keep; substr would
        // throw on npos, so it becomes an empty string.
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    // Blanks after the closing bar would count as one more cell, so an empty last cell is removed.
    // An empty last column goes the same way and leaves the row one cell short.
    if (!cells.empty() && cells.back().empty())
        cells.pop_back();
    return cells;
}

// The rows of the table under `heading` in the document: cells of each line
// after the header and the dashes line, up to the first line that is not a row.
std::vector<std::vector<std::string>> TableAfter(const std::string& document,
                                                 const std::string& heading) {
    std::stringstream in(document);
    std::string line;
    // The heading must match the whole line. If it is not found, the stream is used up and the
    // result is empty, which the callers' size check reports.
    while (std::getline(in, line) && line != heading) {
    }
    std::vector<std::vector<std::string>> rows;
    int seen = 0;
    while (std::getline(in, line)) {
        // Blank lines are skipped only between the heading and the table; after the first row a
        // blank line ends it.
        if (line.empty() && seen == 0)
            continue;
        if (line.rfind("|", 0) != 0)
            break;
        // Rows 1 and 2 are the header and the dashes, so the first one kept is the third.
        if (++seen > 2)
            rows.push_back(Cells(line));
    }
    return rows;
}

void InstallPackageFile(const sim::Host& host, const std::string& name) {
    host.WriteFile("Kestrin/Objects/" + name,
                   formats_test::ReadWhole(kSource + "/package/Kestrin/Objects/" + name));
}

// The catalogue holds hashes as signed numbers, so one with its top bit set is negative:
// 0xFFFFFFFF becomes -1. The document's decimal columns follow the same form.
std::int32_t GameHash(const std::string& name) {
    return static_cast<std::int32_t>(sim::Joaat(name));
}

TEST(ShippedCatalogues, EveryPickupLoadsWithoutAWarningAndMatchesItsSources) {
    sim::Host host;
    InstallPackageFile(host, "Pickups.xml");
    LoadPickupCatalogue();
    EXPECT_TRUE(host.LogLines().empty());
    EXPECT_TRUE(files_test::ErrorWindows().empty());
    // A lower bound, so that an empty catalogue and an empty table cannot pass by agreeing with
    // each other.
    ASSERT_GE(PickupCatalogue.size(), 20u);

    const auto table =
        TableAfter(formats_test::ReadWhole(kSource + "/docs/catalogue-files.md"), "### Pickups");
    // The loop reads both by the same index, so the sizes must match first; the order of the rows
    // counts too.
    ASSERT_EQ(table.size(), PickupCatalogue.size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const PickupCatalogueEntry& entry = PickupCatalogue[i];
        const auto& row = table[i];
        ASSERT_EQ(row.size(), 5u) << "row " << i;
        EXPECT_EQ(entry.DisplayName, row[0]);
        // Each hash is checked twice: against the one computed from the name in the document, and
        // against the decimal number printed beside it.
        EXPECT_EQ(entry.PickupHash, GameHash(row[1])) << row[1];
        EXPECT_EQ(std::to_string(entry.PickupHash), row[2]);
        EXPECT_EQ(entry.ModelHash, GameHash(row[3])) << row[3];
        EXPECT_EQ(std::to_string(entry.ModelHash), row[4]);
        EXPECT_TRUE(row[1].rfind("PICKUP_", 0) == 0) << row[1];
        EXPECT_TRUE(names.insert(entry.DisplayName).second) << "twice: " << entry.DisplayName;
    }
}

TEST(ShippedCatalogues, EveryEffectLoadsWithoutAWarningAndMatchesItsSources) {
    sim::Host host;
    InstallPackageFile(host, "effects.xml");
    LoadEffectCatalogue();
    EXPECT_TRUE(host.LogLines().empty());
    EXPECT_TRUE(files_test::ErrorWindows().empty());
    ASSERT_GE(EffectCatalogue.size(), 50u);

    const auto table =
        TableAfter(formats_test::ReadWhole(kSource + "/docs/catalogue-files.md"), "### Effects");
    ASSERT_EQ(table.size(), EffectCatalogue.size());
    std::set<std::string> names;
    // An effect name may appear under several assets; only the pair of both must be unique.
    std::set<std::pair<std::string, std::string>> effects;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const EffectCatalogueEntry& entry = EffectCatalogue[i];
        // Comparing the whole row also checks that it has exactly three cells.
        EXPECT_EQ(table[i],
                  (std::vector<std::string>{entry.DisplayName, entry.asset, entry.effect}))
            << "row " << i;
        EXPECT_FALSE(entry.DisplayName.empty());
        EXPECT_FALSE(entry.asset.empty());
        EXPECT_FALSE(entry.effect.empty());
        EXPECT_TRUE(names.insert(entry.DisplayName).second) << "twice: " << entry.DisplayName;
        EXPECT_TRUE(effects.insert({entry.asset, entry.effect}).second) << entry.effect;
    }
}

} // namespace
