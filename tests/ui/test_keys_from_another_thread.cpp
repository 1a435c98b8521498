// Key messages arrive on the game's window thread, also while a main-loop
// pass runs: every one is handled once, in the order it was sent.
#include "tests/ui/UiScene.h"

#include "editor_state/Editor.h"
#include "ui/InputField.h"
#include "ui/InputState.h"
#include "ui/WidgetList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace uitest;

namespace {

TEST(KeysFromAnotherThread, EveryMessageSentWhileFramesRunIsTypedInOrder) {
    UiScene scene;
    auto* field = EditorUI::WidgetList::Get().Open(std::make_unique<EditorUI::InputField>());
    EditorUI::InputState::Get().BeginTextEntry();
    scene.Frames(1);

    // Letters with a Backspace after every third, so that a lost, doubled or
    // reordered message changes the text.
    std::vector<int> keys;
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        const int letter = kVkA + i % 26;
        keys.push_back(letter);
        if (expected.size() < EditorUI::InputField::kMaxLength)
            expected += static_cast<char>(letter);
        if (i % 3 == 2) {
            keys.push_back(kVkBackspace);
            if (!expected.empty())
                expected.pop_back();
        }
    }

    // The sender waits for a new frame after every few messages, so messages
    // keep arriving while passes run, until the last one.
    std::atomic<bool> done{false};
    std::atomic<int> frames{0};
    std::thread window([&] {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            scene.host.KeyTap(keys[i]);
            if (i % 8 == 7) {
                const int seen = frames.load();
                while (frames.load() == seen)
                    std::this_thread::yield();
            }
        }
        done = true;
    });
    while (!done) {
        scene.Frames(1);
        ++frames;
    }
    window.join();
    scene.Frames(2);

    EXPECT_GT(frames.load(), static_cast<int>(keys.size() / 8) - 1);
    EXPECT_EQ(field->text, expected);
}

} // namespace
