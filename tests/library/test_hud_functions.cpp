// The HUD drawing script functions: textures, rectangles, subtitles in the
// two contexts' orders, markers, blips, sounds and hiding the HUD.
#include "entities/library/HudFunctions.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "tests/library/NativeSteps.h"
#include "tests/library/ScriptCall.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace librarytest;
using namespace librarytest::steps;
namespace lib = scriptlib;

// These hashes are the natives that the step lists below compare against. They are named because
// several tests or steps share them; a hash used in a single case is written in place.
constexpr std::uint64_t kTextScale = 0x4170B650590B3B00;
constexpr std::uint64_t kTextColour = 0x50A41AD966910F03;
constexpr std::uint64_t kTextCentre = 0xBE5261939FBECB8C;
constexpr std::uint64_t kTextEffect = 0x1BE39DBAA7263CA5;
constexpr std::uint64_t kGameText = 0xFA925AC00EB830B9;
constexpr std::uint64_t kDisplayText = 0xD79334A4BB99BAD1;
constexpr std::uint64_t kTextureLoaded = 0x54D6900929CCF162;
constexpr std::uint64_t kTextureRequest = 0xC1BA29DF5631B0F8;
constexpr std::uint64_t kSprite = 0xC9884ECADE94CB34;

// Builds the markup a subtitle should carry when a font is chosen. With "$chalk" it puts 20
// characters before the text and 7 after it, and the length cases below depend on those counts.
std::string Markup(const std::string& font, const std::string& text) {
    return "<font face=\"" + font + "\">" + text + "</font>";
}

// GoogleTest builds a new fixture object for each TEST_F, so every test starts with its own
// simulated host, and no drawn items, markers or journal entries carry over from another test.
class HudFunctions : public ::testing::Test {
protected:
    sim::Host host;

    // Returns the text draws of the current frame by value, so a caller's list stays usable when
    // the frame's items are cleared for the next case.
    std::vector<sim::TextDraw> Texts() { return host.CurrentFrame().Texts(); }
};

// Runs both contexts through one table. They differ at font -1, where the ped version draws the
// text without markup and the object version falls back to the first font, and in how much text
// they keep.
TEST_F(HudFunctions, SubtitleTextPerContextAndFont) {
    using Draw = std::function<void(const std::string&, int)>;
    // Position and size are fixed here, so a case varies only text and font. Wrapping both
    // functions in the same std::function type lets one table hold either context.
    Draw ped = [](const std::string& t, int f) { lib::ped::DrawSubtitle(t, 0.5f, 0.8f, 0.6f, f); };
    Draw object = [](const std::string& t, int f) {
        lib::object::DrawSubtitle(t, 0.5f, 0.8f, 0.6f, f);
    };
    // At 200 characters this text is longer than the ped's 127-character limit for markup but far
    // below the object's 3999, so the same string shows both behaviours.
    std::string longText(200, 'w');
    struct Case {
        const char* name;
        Draw draw;
        std::string text;
        int font;
        std::string drawn;
    };
    // The cut applies to the finished markup, not to the text. For the ped with "$chalk", 200
    // letters become 227 characters, and the first 127 hold the 20-character opening and 107
    // letters, with the closing part lost. For the object, 5000 letters become 5027 characters and
    // 3979 letters survive. Plain ped text takes no markup and keeps all 200.
    std::vector<Case> cases = {
        {"ped plain", ped, "Howdy", -1, "Howdy"},
        {"ped font 0", ped, "Howdy", 0, Markup("$body", "Howdy")},
        {"ped font 12", ped, "Howdy", 12, Markup("$SOCIAL_CLUB_COND_REG", "Howdy")},
        {"ped last font", ped, "Howdy", 29, Markup("$creditNames", "Howdy")},
        // Outside the table: the first font.
        {"ped font 30", ped, "Howdy", 30, Markup("$body", "Howdy")},
        {"ped font -2", ped, "Howdy", -2, Markup("$body", "Howdy")},
        {"ped plain long text is not cut", ped, longText, -1, longText},
        {"ped markup cut at 127", ped, longText, 27, Markup("$chalk", longText).substr(0, 127)},
        {"object font 0", object, "Howdy", 0, Markup("$body", "Howdy")},
        {"object font 27", object, "Howdy", 27, Markup("$chalk", "Howdy")},
        {"object font -1", object, "Howdy", -1, Markup("$body", "Howdy")},
        {"object font 99", object, "Howdy", 99, Markup("$body", "Howdy")},
        {"object long text fits", object, longText, 5, Markup("$Font2", longText)},
        {"object markup cut at 3999", object, std::string(5000, 'x'), 5,
         Markup("$Font2", std::string(5000, 'x')).substr(0, 3999)},
    };
    for (const Case& c : cases) {
        // All cases draw into the same frame, so the items of the previous case must go first;
        // otherwise the count of one below would fail from the second case on.
        host.CurrentFrame().items.clear();
        c.draw(c.text, c.font);
        auto texts = Texts();
        // A fatal check, because the lines below index the first element and an empty list would
        // make that undefined.
        ASSERT_EQ(texts.size(), 1u) << c.name;
        EXPECT_EQ(texts[0].text, c.drawn) << c.name;
        EXPECT_EQ(texts[0].x, 0.5f) << c.name;
        EXPECT_EQ(texts[0].y, 0.8f) << c.name;
        const sim::TextStyle& s = texts[0].style;
        // The size argument reaches only the vertical scale; the horizontal scale is passed as 0.
        EXPECT_EQ(s.scaleX, 0.0f) << c.name;
        EXPECT_EQ(s.scaleY, 0.6f) << c.name;
        EXPECT_EQ(s.colour, (sim::Colour{255, 255, 255, 255})) << c.name;
        EXPECT_TRUE(s.centred) << c.name;
        // The style keeps its effect as a plain array, which does not compare by content, so its
        // five values are copied into a vector first.
        std::vector<int> effect(s.effect, s.effect + 5);
        EXPECT_EQ(effect, (std::vector<int>{25, 255, 0, 0, 255})) << c.name;
    }
}

// Checks the order of native calls, which the drawn result above cannot show. The ped sets the
// style before it makes any text, while the object with a font makes the literal and coloured
// texts first, then sets the style, and makes a literal once more just before display.
TEST_F(HudFunctions, SubtitleNativeOrderPerContext) {
    std::vector<Step> style = {{kTextScale, {F(0.0f), F(0.4f)}},
                               {kTextColour, {I(255), I(255), I(255), I(255)}},
                               {kTextCentre, {I(1)}},
                               {kTextEffect, {I(25), I(255), I(0), I(0), I(255)}}};
    // Both this step and the next use the same native and are told apart by the leading number, 10
    // or 42, and by the extra 0 in the second. kText stands where a text is passed and does not
    // say which text, so contents are checked in the test above.
    Step literal{kGameText, {I(10), kText, kText}};
    Step colour{kGameText, {I(42), kText, I(0), kText}};
    Step display{kDisplayText, {kText, F(0.1f), F(0.2f)}};
    // Flattens the groups in the order given, so a case can be written as the shared style block
    // with its own steps around it.
    auto join = [](std::vector<std::vector<Step>> parts) {
        std::vector<Step> out;
        for (auto& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    // Font -1 leaves out the 42 step for the ped, since no markup is added. Font 3 brings it in
    // between the literal and the display.
    std::vector<SequenceCase> cases = {
        {"ped plain", [] { lib::ped::DrawSubtitle("a", 0.1f, 0.2f, 0.4f, -1); },
         join({style, {literal, display}})},
        {"ped font", [] { lib::ped::DrawSubtitle("a", 0.1f, 0.2f, 0.4f, 3); },
         join({style, {literal, colour, display}})},
        {"object font", [] { lib::object::DrawSubtitle("a", 0.1f, 0.2f, 0.4f, 3); },
         join({{literal, colour}, style, {literal, display}})},
    };
    RunSequenceCases(host, cases);
}

// Follows one dictionary from unknown state to loaded: the first draw only asks for it, and a
// later draw with the same arguments puts the sprite on screen. Callers therefore have to draw
// again on later frames.
TEST_F(HudFunctions, TextureIsRequestedUntilItsDictionaryHasLoaded) {
    host.assets().textureDicts.AddKnown("generic_textures");
    // With a delay of 100 ms the first call is sure to find the dictionary not yet loaded.
    host.assets().textureDicts.loadDelayMs = 100;
    auto draw = [] {
        lib::DrawTexture("generic_textures", "star", 0.25f, 0.5f, 0.1f, 0.2f, 45.0f, 10, 20, 30,
                         40);
    };
    draw();
    ExpectSteps(host.journal(), {{kTextureLoaded, {kText}}, {kTextureRequest, {kText, I(0)}}},
                "first call");
    // The call that makes the request returns without drawing and without waiting for the load.
    EXPECT_TRUE(host.CurrentFrame().Sprites().empty());
    EXPECT_EQ(host.assets().textureDicts.RequestCount("generic_textures"), 1);

    // Exactly the load delay passes, and the journal is emptied so that the next comparison sees
    // the second call alone.
    host.RunFor(100);
    host.journal().Clear();
    draw();
    // Once loaded, there is no second request. The sprite native gets the caller's values in their
    // order, with a 0 added at the end.
    ExpectSteps(host.journal(),
                {{kTextureLoaded, {kText}},
                 {kSprite,
                  {kText, kText, F(0.25f), F(0.5f), F(0.1f), F(0.2f), F(45.0f), I(10), I(20), I(30),
                   I(40), I(0)}}},
                "loaded");
    auto sprites = host.CurrentFrame().Sprites();
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].dictionary, "generic_textures");
    EXPECT_EQ(sprites[0].texture, "star");
    EXPECT_EQ(sprites[0].heading, 45.0f);
    EXPECT_EQ(sprites[0].colour, (sim::Colour{10, 20, 30, 40}));

    // A dictionary the game does not know never draws.
    lib::DrawTexture("no_such_dict", "x", 0, 0, 1, 1, 0, 1, 1, 1, 1);
    // Waits five times the load delay set above, so the empty frame after the second call comes
    // from the dictionary being unknown and not from too short a wait.
    host.RunFor(500);
    lib::DrawTexture("no_such_dict", "x", 0, 0, 1, 1, 0, 1, 1, 1, 1);
    EXPECT_TRUE(host.CurrentFrame().Sprites().empty());
}

TEST_F(HudFunctions, RectangleMarkerBlipSoundAndHiddenHud) {
    // AddBlip needs an entity to attach to; the handle is captured by value and compared again
    // when the blip is read back.
    std::int32_t horse = host.world().CreateEntity(sim::EntityKind::Ped, 3, {1, 2, 3});
    // The marker type 0x94FDAE17 does not fit a positive 32-bit int and becomes -1795314153, so
    // the expected value needs the same cast. AddBlip hashes the style name through a native and
    // passes the result on as a signed number. The two spellings of the hide function must both
    // reach the same native.
    std::vector<SequenceCase> cases = {
        {"DrawRectangle",
         [] { Call("DrawRectangle", 0.5f, 0.6f, 0.2f, 0.1f, 1, 2, 3, 4); },
         {{0x405224591DF02025,
           {F(0.5f), F(0.6f), F(0.2f), F(0.1f), I(1), I(2), I(3), I(4), I(0), I(0)}}}},
        {"DrawMarker",
         [] { lib::DrawMarker(static_cast<int>(0x94FDAE17), Vector3(1.0f, 2.0f, 3.0f), true); },
         {{0x2A32FAA57B937173,
           {I(static_cast<int>(0x94FDAE17)),
            F(1.0f),
            F(2.0f),
            F(3.0f),
            F(0.0f),
            F(0.0f),
            F(0.0f),
            F(0.0f),
            F(0.0f),
            F(0.0f),
            F(1.0f),
            F(1.0f),
            F(0.9f),
            I(255),
            I(5),
            I(5),
            I(150),
            I(0),
            I(0),
            I(2),
            I(1),
            I(0),
            I(0),
            I(0)}}}},
        {"AddBlip",
         [horse] { lib::AddBlip("BLIP_STYLE_ENEMY", horse); },
         {{0xFD340785ADF8CFB7, {kText}},
          {0x23F74C2FDA6E7C61,
           {I(static_cast<std::int32_t>(sim::Joaat("BLIP_STYLE_ENEMY"))), I(horse)}}}},
        {"PlayHudSound",
         [] { lib::PlayHudSound("SELECT", "HUD_SHOP_SOUNDSET"); },
         {{0x67C540AA08E4A6F5, {kText, kText, I(0), I(0)}}}},
        {"HideHudThisFrame", [] { Call("HideHudThisFrame"); }, {{0x36CDD81627A6FCD2, {}}}},
        {"HideHUDThisFrame", [] { Call("HideHUDThisFrame"); }, {{0x36CDD81627A6FCD2, {}}}},
    };
    RunSequenceCases(host, cases);

    // The checks from here on read what the cases left on the shared host, so adding another
    // rectangle, marker, blip or sound to the table changes these counts.
    auto rects = host.CurrentFrame().Rects();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].colour, (sim::Colour{1, 2, 3, 4}));
    ASSERT_EQ(host.hud().markers.size(), 1u);
    EXPECT_EQ(host.hud().markers[0].position.z, 3.0f);
    EXPECT_TRUE(host.hud().markers[0].rotate);
    EXPECT_EQ(host.hud().markers[0].r, 255);
    EXPECT_EQ(host.hud().markers[0].a, 150);
    ASSERT_EQ(host.blips().blips.size(), 1u);
    EXPECT_EQ(host.blips().blips.begin()->second.entity, horse);
    EXPECT_EQ(host.blips().blips.begin()->second.style, sim::Joaat("BLIP_STYLE_ENEMY"));
    ASSERT_EQ(host.CurrentFrame().sounds.size(), 1u);
    EXPECT_EQ(host.CurrentFrame().sounds[0].name, "SELECT");
    EXPECT_EQ(host.CurrentFrame().sounds[0].set, "HUD_SHOP_SOUNDSET");

    // Moves past the frame in which the table already hid the HUD. Without this, the comparison
    // with the current frame could pass on the earlier call.
    host.RunFrames(2);
    Call("HideHUDThisFrame");
    EXPECT_EQ(host.hud().hudHiddenFrame, host.Frame());
    lib::DrawMarker(1, Vector3(), false);
    // The marker from the table is still in the full list, so this asks for the current frame's
    // markers only and checks that false reaches the rotate flag.
    EXPECT_FALSE(host.hud().MarkersOf(host.Frame()).at(0).rotate);
}

} // namespace
