// Entries with values driven by keys and read back from the screen:
// switches, number and text choosers, submenus, status texts.
#include "tests/ui/UiScene.h"
#include "ui/InputState.h"

#include "editor_state/Editor.h"

#include <gtest/gtest.h>

using namespace uitest;
using EditorUI::Menu;

namespace {

// Number choosers as the concrete menus make them: Right and Left step the
// value.
struct IntStepper : EditorUI::MenuItemSwitchableint {
    using MenuItemSwitchableint::MenuItemSwitchableint;
    void Right() override { ++value; }
    void Left() override { --value; }
};

// Quarter steps are exact in binary, so two Rights from 1.0f give exactly 1.5f and the row's text
// can be compared without rounding trouble.
struct FloatStepper : EditorUI::MenuItemSwitchablefloat {
    using MenuItemSwitchablefloat::MenuItemSwitchablefloat;
    void Right() override { value += 0.25f; }
    void Left() override { value -= 0.25f; }
};

// A text chooser whose Refresh copies a model value every frame.
struct ModelText : EditorUI::MenuItemSwitchableString {
    // In `model(model)` the inner name is the parameter. The entry keeps a reference to the
    // caller's string, so that string has to live for as long as the menu may still refresh the
    // entry.
    ModelText(std::string caption, const std::string& model)
        : MenuItemSwitchableString(std::move(caption)), model(model) {}
    void Refresh() override { SetValue(model); }
    const std::string& model;
};

struct StatusEntry : EditorUI::MenuItemDefault {
    using MenuItemDefault::MenuItemDefault;
    void Activate() override { ShowStatus("Copied!"); }
};

// `i` counts rows on the page being shown, not in the whole list. `at` throws when the page has
// fewer rows, so a wrong page fails the test instead of reading past the end. The result points
// into `view`, so with a temporary view it is good only within the same expression.
const sim::MenuRowView& Row(const sim::ScreenView& view, std::size_t i) {
    return view.menu.rows.at(i);
}

TEST(MenuEntries, SwitchTogglesItsCheckBoxOnReturn) {
    UiScene scene;
    Menu* menu = scene.PlainMenu("Settings");
    auto* toggle = menu->Add(std::make_unique<EditorUI::MenuItemSwitchable>("Show hash"));
    scene.manager.OpenMenu(menu);
    scene.Frames(1);
    // Comparing with a filled optional checks two things at once: the row has a check box at all,
    // and it is off. An empty optional would not equal `false`.
    EXPECT_EQ(Row(scene.Screen(), 0).checked, std::optional<bool>(false));
    scene.Press(kVkReturn);
    EXPECT_TRUE(toggle->value);
    EXPECT_EQ(Row(scene.Screen(), 0).checked, std::optional<bool>(true));
    scene.Press(kVkReturn);
    EXPECT_EQ(Row(scene.Screen(), 0).checked, std::optional<bool>(false));
}

TEST(MenuEntries, NumberChoosersStepWithRightAndLeftOnTheHighlightedRowOnly) {
    UiScene scene;
    Menu* menu = scene.PlainMenu("Numbers");
    auto* count = menu->Add(std::make_unique<IntStepper>("Count"));
    auto* scale = menu->Add(std::make_unique<FloatStepper>("Scale"));
    scale->value = 1.0f;
    scene.manager.OpenMenu(menu);
    // Three steps up and one down from 0 end at 2. A mix of both directions also catches a Left
    // that does nothing, which would leave 3.
    scene.Tap(kVkRight);
    scene.Tap(kVkRight);
    scene.Tap(kVkRight);
    scene.Tap(kVkLeft);
    EXPECT_EQ(count->value, 2);
    EXPECT_EQ(Row(scene.Screen(), 0).value, "2");
    EXPECT_EQ(Row(scene.Screen(), 1).value, "1.00") << "the other row is untouched";

    scene.Press(kVkDown);
    scene.Tap(kVkRight);
    scene.Tap(kVkRight);
    // One view serves the three checks, so both values and the highlight are judged on the same
    // frame.
    const sim::ScreenView view = scene.Screen();
    EXPECT_EQ(Row(view, 1).value, "1.50");
    EXPECT_EQ(Row(view, 0).value, "2");
    EXPECT_TRUE(Row(view, 1).highlighted);
}

TEST(MenuEntries, TextChooserShowsNoneUntilRefreshedAndFollowsItsModel) {
    UiScene scene;
    Menu* menu = scene.PlainMenu("Texts");
    auto* plain = menu->Add(std::make_unique<EditorUI::MenuItemSwitchableString>("Plain"));
    std::string weather = "SUNNY";
    menu->Add(std::make_unique<ModelText>("Weather", weather));
    scene.manager.OpenMenu(menu);
    scene.Frames(2);
    EXPECT_EQ(Row(scene.Screen(), 0).value, "None");
    EXPECT_EQ(Row(scene.Screen(), 1).value, "SUNNY");
    // This changes the test's own string and never touches the entry. The new text can reach the
    // row only through the Refresh of a later frame, unlike `plain`, which has no model and is set
    // by hand.
    weather = "RAIN";
    plain->SetValue("Set");
    scene.Frames(2);
    EXPECT_EQ(Row(scene.Screen(), 0).value, "Set");
    EXPECT_EQ(Row(scene.Screen(), 1).value, "RAIN");
}

TEST(MenuEntries, AMenuIsRefreshedWholeWhenItComesOnTopAndItsShownPageEveryFrame) {
    UiScene scene;
    std::string model = "first";
    Menu* hidden = scene.PlainMenu("Hidden");
    std::vector<ModelText*> entries;
    // 25 entries fill pages of 10, 10 and 5 rows. Entry 24 is therefore on the third page, out of
    // reach of a refresh that covers just the shown one.
    for (int i = 0; i < 25; ++i)
        entries.push_back(hidden->Add(std::make_unique<ModelText>("Value", model)));
    scene.manager.OpenMenu(scene.ListMenu("Shown", 1));
    scene.Frames(1);
    EXPECT_EQ(entries[0]->value, "None") << "a menu off the top is not refreshed";

    model = "second";
    scene.manager.OpenMenu(hidden);
    scene.Frames(1);
    EXPECT_EQ(Row(scene.Screen(), 0).value, "second") << "refreshed before its first draw";
    EXPECT_EQ(entries[24]->value, "second") << "every entry, not only the shown page";

    model = "third";
    // The menu was already on top in the previous frame, so this frame refreshes the shown page
    // alone: entries 0 to 9 take "third", entry 24 keeps "second".
    scene.Frames(1);
    EXPECT_EQ(entries[3]->value, "third") << "the shown page, every frame";
    EXPECT_EQ(entries[24]->value, "second") << "other pages wait until they are shown";
    // Two pages down lead from page 0 to page 2, which holds entries 20 to 24. Its row 4 is entry
    // 24, the one that was still waiting.
    scene.Press(kVkPageDown);
    scene.Press(kVkPageDown);
    EXPECT_EQ(Row(scene.Screen(), 4).value, "third");

    scene.Press(kVkNumpad0); // back to "Shown"
    model = "fourth";
    scene.Frames(2);
    // The menu keeps its cursor while closed, so it comes back on its third page. Entry 0 is not
    // on that page, and can have "fourth" only from a refresh of the whole menu.
    scene.manager.OpenMenu(hidden);
    scene.Frames(1);
    EXPECT_EQ(entries[0]->value, "fourth") << "on top again: refreshed whole again";
}

TEST(MenuEntries, SubmenuOpensOnlyWhenRegisteredAndNotWhileBusy) {
    UiScene scene;
    Menu* top = scene.PlainMenu("Kestrin");
    Menu* registered = scene.ListMenu("Place objects", 2);
    // A menu that was never registered: its entry does nothing.
    Menu stray(std::make_unique<EditorUI::MenuItemTitle>("Stray"));
    top->Add(std::make_unique<EditorUI::MenuItemMenu>("Stray", &stray));
    top->Add(std::make_unique<EditorUI::MenuItemMenu>("Objects", registered));
    scene.manager.OpenMenu(top);
    // The highlight starts on the first row, the entry for the unregistered menu. Title and stack
    // size are both checked, so neither a drawn nor a merely stacked menu goes unnoticed.
    scene.Press(kVkReturn);
    EXPECT_EQ(scene.Screen().menu.title, "Kestrin");
    EXPECT_EQ(scene.manager.Stack().size(), 1u);

    scene.Press(kVkDown);
    EditorUI::InputState::Get().SetBusyUntilAcceptReleased();
    scene.Press(kVkReturn);
    EXPECT_EQ(scene.Screen().menu.title, "Kestrin") << "busy: the same press must not open it";
    // The flag is cleared by hand and nothing else changes: same row, same key. That the next
    // Return opens the submenu shows that the flag alone had held it back.
    EditorUI::InputState::Get().AcceptReleased();
    scene.Press(kVkReturn);
    EXPECT_EQ(scene.Screen().menu.title, "Place objects");
    EXPECT_EQ(scene.manager.Stack().size(), 2u);
}

TEST(MenuEntries, StatusTextShowsCentredForOneSecond) {
    UiScene scene;
    Menu* menu = scene.PlainMenu("Actions");
    menu->Add(std::make_unique<StatusEntry>("Copy"));
    scene.manager.OpenMenu(menu);
    // The key is driven by hand, one frame down and then up, so that the tick of the activation is
    // known exactly. The second is measured from there.
    scene.host.KeyDown(kVkReturn);
    scene.Frames(1);
    scene.host.KeyUp(kVkReturn);
    const std::uint32_t shownAt = scene.host.Now();
    scene.Frames(1);
    EXPECT_EQ(scene.Screen().status, "Copied!");
    const auto texts = scene.host.LastFrame().Texts();
    const auto it = std::find_if(texts.begin(), texts.end(),
                                 [](const sim::TextDraw& t) { return t.text == "Copied!"; });
    // An ASSERT, because the lines below dereference `it` and that is not allowed for the end
    // iterator.
    ASSERT_NE(it, texts.end());
    EXPECT_FLOAT_EQ(it->x, 0.5f);
    EXPECT_FLOAT_EQ(it->y, 0.5f);
    EXPECT_TRUE(it->style.centred);
    EXPECT_FLOAT_EQ(it->style.scaleY, 0.55f);

    // Runs while the next frame would still fall inside the second, so the text is checked on each
    // of those frames. With frames of 16 ms the last one checked is at 992 ms; 992 + 16 is no
    // longer below 1000, the loop ends, and the frame at 1008 ms has to be without the text.
    while (scene.host.Now() + scene.host.FrameMs() < shownAt + 1000) {
        scene.Frames(1);
        ASSERT_EQ(scene.Screen().status, "Copied!") << "at " << scene.host.Now() - shownAt;
    }
    scene.Frames(1);
    EXPECT_EQ(scene.Screen().status, "") << "gone at " << scene.host.Now() - shownAt;
}

// The way from an entry to the screen has two links, entry to menu and menu to manager. The first
// entry lacks the owner, the second has an owner whose manager is null. Returning from both calls
// is the main check.
TEST(MenuEntries, ShowStatusWithoutAMenuOrManagerDoesNothing) {
    StatusEntry loose("Loose");
    loose.Activate(); // no owner: must not crash
    Menu unregistered(std::make_unique<EditorUI::MenuItemTitle>("Alone"));
    auto* entry = unregistered.Add(std::make_unique<StatusEntry>("In a menu"));
    entry->Activate();
    EXPECT_EQ(entry->owner, &unregistered);
    EXPECT_EQ(unregistered.manager, nullptr);
}

TEST(MenuEntries, OnlyRegisteredMenusOpen) {
    EditorUI::MenuManager manager;
    auto owned = std::make_unique<Menu>(std::make_unique<EditorUI::MenuItemTitle>("Once"));
    // Registering hands the menu over to the manager and sets the menu's back pointer to it. The
    // raw pointer stays usable for as long as the manager keeps the menu.
    Menu* menu = manager.Register(std::move(owned));
    manager.Register(std::unique_ptr<Menu>()); // nothing to register
    EXPECT_EQ(manager.Menus().size(), 1u);
    EXPECT_EQ(menu->manager, &manager);
    Menu stranger(std::make_unique<EditorUI::MenuItemTitle>("Stranger"));
    // Neither an unregistered menu nor null may reach the stack; a null top menu afterwards shows
    // that both calls were ignored.
    manager.OpenMenu(&stranger);
    manager.OpenMenu(nullptr);
    EXPECT_EQ(manager.GetTopMenu(), nullptr);
    // The pop must also leave the stack usable, which the successful open after it confirms.
    manager.Pop(); // on an empty stack
    manager.OpenMenu(menu);
    EXPECT_EQ(manager.GetTopMenu(), menu);
}

} // namespace
