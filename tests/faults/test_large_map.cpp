// A map of 50,000 entities: it loads whole, the editor opens and closes
// over it, it saves back whole, loads again and unloads to nothing.
#include "FaultScene.h"

#include "editor_state/Editor.h"
#include "entities/pObject.h"
#include "files/LoadMap.h"
#include "files/SaveMap.h"
#include "sim/Joaat.h"

#include <gtest/gtest.h>

namespace {

const std::int32_t kModel = static_cast<std::int32_t>(sim::Joaat("p_crate_large_map"));
constexpr std::size_t kEntities = 50000;

std::size_t ObjectsInWorld(sim::Host& host) {
    std::size_t n = 0;
    for (const auto& [handle, entity] : host.world().Entities())
        if (entity.kind == sim::EntityKind::Object)
            ++n;
    return n;
}

TEST(LargeMap, FiftyThousandEntitiesLoadSaveLoadAndUnloadWhole) {
    sim::Host host;
    host.streaming().AddKnownModel(static_cast<std::uint32_t>(kModel));
    host.WriteFile("Kestrin/settings.xml", faults::kWholeSettings);
    std::vector<std::string> elements;
    elements.reserve(kEntities);
    for (std::size_t i = 0; i < kEntities; ++i)
        elements.push_back(faults::ObjectElement(kModel, static_cast<float>(i % 1000),
                                                 static_cast<float>(i / 1000), 1));
    host.WriteFile("Kestrin/Maps/Autoload/large.xml", faults::MapText(elements));

    faults::Start(host);
    EXPECT_TRUE(faults::HasLine(host.LogLines(), "[Note] | Load successfull."));
    ASSERT_EQ(PlacedObjects.size(), kEntities);
    EXPECT_EQ(ObjectsInWorld(host), kEntities);
    faults::ExpectEditorRuns(host);

    SaveMap("large copy");
    const std::string saved = host.ReadFile("Kestrin/Maps/large copy.xml");
    std::size_t count = 0;
    for (std::size_t at = saved.find("<Object "); at != std::string::npos;
         at = saved.find("<Object ", at + 1))
        ++count;
    EXPECT_EQ(count, kEntities);

    ASSERT_TRUE(LoadMap("Kestrin/Maps/large copy.xml"));
    EXPECT_EQ(PlacedObjects.size(), kEntities);
    EXPECT_EQ(ObjectsInWorld(host), kEntities); // the first load's are gone
    faults::ExpectEveryRecordExists(host);

    Editor::Get().UnloadMap();
    EXPECT_TRUE(PlacedObjects.empty());
    EXPECT_EQ(ObjectsInWorld(host), 0u);
    faults::ExpectEditorRuns(host);
}

} // namespace
