#include "sim/KeyBindings.h"

#include "platform/KeyCodes.h"
#include "sim/Joaat.h"

#include <map>
#include <unordered_map>

namespace sim {
namespace {
using namespace platform;

// Keys the editor never names; Windows virtual-key codes.
constexpr int kVkCapsLock = 0x14;
constexpr int kVkHome = 0x24;
constexpr int kVkDelete = 0x2E;
constexpr int kVkF4 = 0x73;
constexpr int kVkF6 = 0x75;
constexpr int kVkOem4 = 0xDB; // [ on a US keyboard
constexpr int kVkOem6 = 0xDD; // ]

struct Row {
    int input;
    std::uint32_t hash; // as the list gives it; a test checks it against the name
    std::string_view name;
};

// The game's default keyboard and mouse bindings on foot (see docs/sim.md for
// the source). Mouse movement left and up give the negative values of the
// right and down movement's axis controls.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {kVkOem4, 0x3D23549Au, "INPUT_FRONTEND_RIGHT_AXIS_X"},
        {kVkOem4, 0x430593AAu, "INPUT_SNIPER_ZOOM_OUT_ONLY"},
        {kVkOem4, 0x7ABC6A66u, "INPUT_SNIPER_ZOOM"},
        {kVkOem6, 0xA5BDCD3Cu, "INPUT_SNIPER_ZOOM_IN_ONLY"},
        {'A', 0x7065027Du, "INPUT_MOVE_LEFT_ONLY"},
        {'A', 0x877F1027u, "INPUT_FRONTEND_NAV_LEFT"},
        {'B', 0x4CC0E2FEu, "INPUT_OPEN_SATCHEL_MENU"},
        {'B', 0x5966D52Au, "INPUT_OPEN_SATCHEL_HORSE_MENU"},
        {'B', 0xD3ECF82Fu, "INPUT_SHOP_BOUNTY"},
        {'B', 0xEED15F18u, "INPUT_SWITCH_FIRING_MODE"},
        {kVkBackspace, 0x156F7119u, "INPUT_FRONTEND_CANCEL"},
        {kVkBackspace, 0x308588E6u, "INPUT_GAME_MENU_CANCEL"},
        {kVkBackspace, 0x5B48F938u, "INPUT_FRONTEND_RRIGHT"},
        {kVkBackspace, 0x8E90C7BBu, "INPUT_QUIT"},
        {kVkBackspace, 0xE9094BA0u, "INPUT_MINIGAME_QUIT"},
        {'C', 0x9959A6F0u, "INPUT_LOOK_BEHIND"},
        {'C', 0xA6C67243u, "INPUT_CINEMATIC_CAM_CHANGE_SHOT"},
        {'C', 0xD8CF0C95u, "INPUT_CREATOR_RS"},
        {kVkCapsLock, 0x811F4A1Au, "INPUT_SECONDARY_SPECIAL_ABILITY_SECONDARY"},
        {kVkCapsLock, 0xCEE12B50u, "INPUT_SPECIAL_ABILITY"},
        {'D', 0x08BD758Cu, "INPUT_FRONTEND_NAV_RIGHT"},
        {'D', 0x4D8FB4C1u, "INPUT_MOVE_LR"},
        {'D', 0xB4E465B4u, "INPUT_MOVE_RIGHT_ONLY"},
        {'D', 0xF1111E4Au, "INPUT_SCRIPTED_FLY_LR"},
        {'D', 0xFB56DD5Bu, "INPUT_FRONTEND_AXIS_X"},
        {'D', 0x3224BC55u, "INPUT_FRONTEND_SCROLL_AXIS_X"},
        {kVkDelete, 0x3F4DC0EFu, "INPUT_CREATOR_DELETE"},
        {kVkDelete, 0x4AF4D473u, "INPUT_FRONTEND_DELETE"},
        {kVkDown, 0x05CA7C52u, "INPUT_FRONTEND_DOWN"},
        {kVkDown, 0x4403F97Fu, "INPUT_GAME_MENU_DOWN"},
        {kVkDown, 0x78114AB3u, "INPUT_FRONTEND_NAV_DOWN"},
        {kVkDown, 0x21651AD6u, "INPUT_FRONTEND_SCROLL_AXIS_Y"},
        {'E', 0x018C47CFu, "INPUT_MELEE_GRAPPLE_CHOKE"},
        {'E', 0x110AD1D2u, "INPUT_GAME_MENU_TAB_RIGHT"},
        {'E', 0x14DB6C5Eu, "INPUT_LOOT_VEHICLE"},
        {'E', 0x17BEC168u, "INPUT_FRONTEND_RB"},
        {'E', 0x17D3BFF5u, "INPUT_INTERACT_LEAD_ANIMAL"},
        {'E', 0x2277FAE9u, "INPUT_MELEE_GRAPPLE"},
        {'E', 0x2EAB0795u, "INPUT_DYNAMIC_SCENARIO"},
        {'E', 0x399C6619u, "INPUT_LOOT2"},
        {'E', 0x41AC83D1u, "INPUT_LOOT"},
        {'E', 0x43F2959Cu, "INPUT_REVIVE"},
        {'E', 0x5E723D8Cu, "INPUT_SHOP_INSPECT"},
        {'E', 0x91C9A817u, "INPUT_MELEE_GRAPPLE_REVERSAL"},
        {'E', 0x97C71B28u, "INPUT_BREAK_VEHICLE_LOCK"},
        {'E', 0x9BEE9213u, "INPUT_MAP_POI"},
        {'E', 0x9FA5AD07u, "INPUT_INTERACT_LOCKON_ROB"},
        {'E', 0xA4F1006Bu, "INPUT_ARREST"},
        {'E', 0xA95E1468u, "INPUT_HITCH_ANIMAL"},
        {'E', 0xC75C27B0u, "INPUT_IGNITE"},
        {'E', 0xCEFD9220u, "INPUT_ENTER"},
        {'E', 0xD51B784Fu, "INPUT_CONTEXT_Y"},
        {'E', 0xDB8D69B8u, "INPUT_SURRENDER"},
        {'E', 0xDFF812F9u, "INPUT_SHOP_BUY"},
        {'E', 0xE2473BF0u, "INPUT_INTERACT_LOCKON_TRACK_ANIMAL"},
        {'E', 0xF5C4701Bu, "INPUT_INTERACT_LOCKON_DETACH_HORSE"},
        {'E', 0xB99A9CADu, "INPUT_CRAFTING_EAT"},
        {kVkReturn, 0x2CD5343Eu, "INPUT_CREATOR_ACCEPT"},
        {kVkReturn, 0x43DBF61Fu, "INPUT_GAME_MENU_ACCEPT"},
        {kVkReturn, 0x5734A944u, "INPUT_FRONTEND_RDOWN"},
        {kVkReturn, 0xC7B5340Au, "INPUT_FRONTEND_ACCEPT"},
        {kVkReturn, 0xCDC4E4E9u, "INPUT_SKIP_CUTSCENE"},
        {kVkEscape, 0x156F7119u, "INPUT_FRONTEND_CANCEL"},
        {kVkEscape, 0x308588E6u, "INPUT_GAME_MENU_CANCEL"},
        {kVkEscape, 0x4A903C11u, "INPUT_FRONTEND_PAUSE_ALTERNATE"},
        {kVkEscape, 0x5B48F938u, "INPUT_FRONTEND_RRIGHT"},
        {kVkEscape, 0x8E90C7BBu, "INPUT_QUIT"},
        {kVkEscape, 0xE9094BA0u, "INPUT_MINIGAME_QUIT"},
        {'F', 0x0522B243u, "INPUT_INTERACT_HIT_CARRIABLE"},
        {'F', 0x26A18F47u, "INPUT_INTERACT_LOCKON_NEG"},
        {'F', 0x3B24C470u, "INPUT_CONTEXT_B"},
        {'F', 0x424BD2D2u, "INPUT_INTERACT_NEG"},
        {'F', 0x6E9734E8u, "INPUT_CARRIABLE_SUICIDE"},
        {'F', 0x7914A3DDu, "INPUT_STOP_LEADING_ANIMAL"},
        {'F', 0xADEAF48Cu, "INPUT_MELEE_GRAPPLE_ATTACK"},
        {'F', 0xB2F377E8u, "INPUT_MELEE_ATTACK"},
        {'F', 0xD2CC4644u, "INPUT_CUT_FREE"},
        {'F', 0xD596CFB0u, "INPUT_GAME_MENU_EXTRA_OPTION"},
        {'F', 0xD9C50532u, "INPUT_HOGTIE"},
        {'F', 0xEA150E72u, "INPUT_SHOP_SPECIAL"},
        {'F', 0xC67E13BBu, "INPUT_CAMP_BED_INSPECT"},
        {kVkF4, 0x1F6D95E5u, "INPUT_SELECT_ITEM_WHEEL"},
        {kVkF6, 0x35957F6Cu, "INPUT_PHOTO_MODE_PC"},
        {kVkF6, 0x3C0A40F2u, "INPUT_PHOTO_MODE"},
        {'G', 0x5415BE48u, "INPUT_INTERACT_LOCKON_ANIMAL"},
        {'G', 0x760A9C6Fu, "INPUT_INTERACT_OPTION1"},
        {'G', 0xA1ABB953u, "INPUT_INTERACT_ANIMAL"},
        {'H', 0x24978A28u, "INPUT_WHISTLE"},
        {'H', 0x73A8FD83u, "INPUT_SADDLE_TRANSFER"},
        {'H', 0x84543902u, "INPUT_INTERACT_OPTION2"},
        {'H', 0xC5CF41B2u, "INPUT_MULTIPLAYER_PREDATOR_ABILITY"},
        {kVkHome, 0x064D1698u, "INPUT_FRONTEND_SOCIAL_CLUB"},
        {'I', 0xC1989F95u, "INPUT_QUICK_USE_ITEM"},
        {'J', 0xF3830D8Eu, "INPUT_OPEN_JOURNAL"},
        {'L', 0x80F28E95u, "INPUT_PLAYER_MENU"},
        {kVkMenu, 0x580C4473u, "INPUT_HUD_SPECIAL"},
        {kVkMenu, 0x8AAA0AD4u, "INPUT_PC_FREE_LOOK"},
        {kVkLeft, 0x20190AB4u, "INPUT_DOCUMENT_PAGE_PREV"},
        {kVkLeft, 0x877F1027u, "INPUT_FRONTEND_NAV_LEFT"},
        {kVkLeft, 0xA65EBAB4u, "INPUT_FRONTEND_LEFT"},
        {kVkLeft, 0xAD7FCC5Bu, "INPUT_GAME_MENU_LEFT"},
        {kVkControl, 0x339F3730u, "INPUT_CREATOR_LS"},
        {kVkControl, 0x67ED272Eu, "INPUT_MELEE_GRAPPLE_MOUNT_SWITCH"},
        {kVkControl, 0x9C5E030Cu, "INPUT_SCRIPTED_FLY_ZDOWN"},
        {kVkControl, 0xD7DE6B1Eu, "INPUT_FRONTEND_RUP"},
        {kVkControl, 0xDB096B85u, "INPUT_DUCK"},
        {kVkControl, 0x0B1BE2E8u, "INPUT_CAMP_SETUP_TENT"},
        {kVkShift, 0x7C0162C0u, "INPUT_FRONTEND_Y"},
        {kVkShift, 0x8FFC75D6u, "INPUT_SPRINT"},
        {kVkShift, 0x639B9FC9u, "INPUT_SCRIPTED_FLY_ZUP"},
        {'M', 0xE31C6A41u, "INPUT_MAP"},
        {'N', 0x4BC9DABBu, "INPUT_PUSH_TO_TALK"},
        {'P', 0xD82E0BD2u, "INPUT_FRONTEND_PAUSE"},
        {kVkPageDown, 0x110AD1D2u, "INPUT_GAME_MENU_TAB_RIGHT"},
        {kVkPageDown, 0x3C3DD371u, "INPUT_CREATOR_RT"},
        {kVkPageDown, 0x51104035u, "INPUT_FRONTEND_LT"},
        {kVkPageUp, 0x446258B6u, "INPUT_CREATOR_LT"},
        {kVkPageUp, 0x6FED71BCu, "INPUT_FRONTEND_RT"},
        {kVkPageUp, 0xCBD5B26Eu, "INPUT_GAME_MENU_TAB_LEFT"},
        {'Q', 0x06052D11u, "INPUT_DIVE"},
        {'Q', 0x1ECA87D4u, "INPUT_SPECIAL_ABILITY_ACTION"},
        {'Q', 0x31219490u, "INPUT_INTERACT_LOCKON_TARGET_INFO"},
        {'Q', 0x8CF90A9Du, "INPUT_PROMPT_PAGE_NEXT"},
        {'Q', 0xB3F388BCu, "INPUT_INTERACT_LOCKON_STUDY_BINOCULARS"},
        {'Q', 0xCBD5B26Eu, "INPUT_GAME_MENU_TAB_LEFT"},
        {'Q', 0xDE794E3Eu, "INPUT_COVER"},
        {'Q', 0xE885EF16u, "INPUT_FRONTEND_LB"},
        {'R', 0x27D1C284u, "INPUT_LOOT3"},
        {'R', 0x295175BFu, "INPUT_CARRIABLE_BREAK_FREE"},
        {'R', 0x6D1319BEu, "INPUT_SHOP_SELL"},
        {'R', 0x71F89BBCu, "INPUT_INTERACT_LOCKON_CALL_ANIMAL"},
        {'R', 0x7D326951u, "INPUT_PLACE_CARRIABLE_ONTO_PARENT"},
        {'R', 0x956C2A0Eu, "INPUT_MERCY_KILL"},
        {'R', 0xA1202C7Bu, "INPUT_PICKUP_CARRIABLE_FROM_PARENT"},
        {'R', 0xB5EEEFB7u, "INPUT_MELEE_BLOCK"},
        {'R', 0xBE8593AFu, "INPUT_PICKUP_CARRIABLE2"},
        {'R', 0xD0C1FEFFu, "INPUT_MELEE_GRAPPLE_BREAKOUT"},
        {'R', 0xD2928083u, "INPUT_DROP"},
        {'R', 0xE30CD707u, "INPUT_RELOAD"},
        {'R', 0xE3BF959Bu, "INPUT_CONTEXT_X"},
        {'R', 0xEB2AC491u, "INPUT_PICKUP_CARRIABLE"},
        {'R', 0xF63A17F9u, "INPUT_INTERACT_LOCKON_POS"},
        {'R', 0xF6BB7378u, "INPUT_INTERACT_POS"},
        {'R', 0xFF8109D8u, "INPUT_LOOT_ALIVE_COMPONENT"},
        {kVkRight, 0x08BD758Cu, "INPUT_FRONTEND_NAV_RIGHT"},
        {kVkRight, 0x65F9EC5Bu, "INPUT_GAME_MENU_RIGHT"},
        {kVkRight, 0xC97792B7u, "INPUT_DOCUMENT_PAGE_NEXT"},
        {kVkRight, 0xDEB34313u, "INPUT_FRONTEND_RIGHT"},
        {kVkRight, 0x3224BC55u, "INPUT_FRONTEND_SCROLL_AXIS_X"},
        {'S', 0x091178D0u, "INPUT_FRONTEND_AXIS_Y"},
        {'S', 0x78114AB3u, "INPUT_FRONTEND_NAV_DOWN"},
        {'S', 0xAEB4B1DEu, "INPUT_SCRIPTED_FLY_UD"},
        {'S', 0xD27782E3u, "INPUT_MOVE_DOWN_ONLY"},
        {'S', 0xFDA83190u, "INPUT_MOVE_UD"},
        {'S', 0x21651AD6u, "INPUT_FRONTEND_SCROLL_AXIS_Y"},
        {kVkSpace, 0x39336A4Fu, "INPUT_FRONTEND_RLEFT"},
        {kVkSpace, 0x5181713Du, "INPUT_CONTEXT_A"},
        {kVkSpace, 0x6DB8C62Fu, "INPUT_FRONTEND_X"},
        {kVkSpace, 0x739D6261u, "INPUT_VEH_TRAVERSAL"},
        {kVkSpace, 0x750C8010u, "INPUT_COVER_TRANSITION"},
        {kVkSpace, 0xCDC4E4E9u, "INPUT_SKIP_CUTSCENE"},
        {kVkSpace, 0xD9D0E1C0u, "INPUT_JUMP"},
        {kVkSpace, 0xFBD7B3E6u, "INPUT_GAME_MENU_OPTION"},
        {'T', 0x9720FCEEu, "INPUT_MP_TEXT_CHAT_ALL"},
        {kVkTab, 0x171910DCu, "INPUT_FRONTEND_SELECT"},
        {kVkTab, 0x85D24405u, "INPUT_CREATOR_MENU_TOGGLE"},
        {kVkTab, 0xE6360A8Eu, "INPUT_PICKUP"},
        {'U', 0xD8F73058u, "INPUT_AIM_IN_AIR"},
        {kVkUp, 0x6319DB71u, "INPUT_FRONTEND_UP"},
        {kVkUp, 0x8CFFE0A1u, "INPUT_FRONTEND_NAV_UP"},
        {kVkUp, 0x911CB09Eu, "INPUT_GAME_MENU_UP"},
        {'V', 0x620A6C5Eu, "INPUT_CINEMATIC_CAM"},
        {'V', 0x7F8D09B8u, "INPUT_NEXT_CAMERA"},
        {'W', 0x8CFFE0A1u, "INPUT_FRONTEND_NAV_UP"},
        {'W', 0x8FD015D8u, "INPUT_MOVE_UP_ONLY"},
        {'X', 0x7DA48D2Au, "INPUT_FRONTEND_RS"},
        {'X', 0x827E9EE8u, "INPUT_SWITCH_SHOULDER"},
        {'X', 0x8CC9CD42u, "INPUT_GAME_MENU_TAB_RIGHT_SECONDARY"},
        {'Z', 0x26E9DC00u, "INPUT_GAME_MENU_TAB_LEFT_SECONDARY"},
        {'Z', 0x43CDA5B0u, "INPUT_FRONTEND_LS"},
        {kMouseLeft, 0x07B8BEAFu, "INPUT_CONTEXT_RT"},
        {kMouseLeft, 0x07CE1E61u, "INPUT_ATTACK"},
        {kMouseLeft, 0x9D2AEA88u, "INPUT_CURSOR_ACCEPT"},
        {kMouseLeft, 0xB28318C0u, "INPUT_CONTEXT_ACTION"},
        {kMouseLeft, 0xCDC4E4E9u, "INPUT_SKIP_CUTSCENE"},
        {kMouseLeft, 0x13C42BB2u, "INPUT_EMOTE_ACTION"},
        {kMouseRight, 0x53296B75u, "INPUT_INSPECT_ZOOM"},
        {kMouseRight, 0x6328239Bu, "INPUT_SPECIAL_ABILITY_SECONDARY"},
        {kMouseRight, 0xBE1F4699u, "INPUT_MELEE_GRAPPLE_STAND_SWITCH"},
        {kMouseRight, 0xC13A6564u, "INPUT_CONTEXT_LT"},
        {kMouseRight, 0xF84FA74Fu, "INPUT_AIM"},
        {kMouseRight, 0xF8982F00u, "INPUT_INTERACT_LOCKON"},
        {kMouseRight, 0x04FB8191u, "INPUT_EMOTE_TWIRL_GUN_HOLD"},
        {kMouseRight, 0x1E7D7275u, "INPUT_MELEE_MODIFIER"},
        {kWheelUp, 0x3076E97Cu, "INPUT_TOGGLE_WEAPON_SCOPE"},
        {kWheelUp, 0x406ADFAEu, "INPUT_ACCURATE_AIM"},
        {kWheelUp, 0x62800C92u, "INPUT_CURSOR_SCROLL_UP"},
        {kWheelUp, 0x81457A1Au, "INPUT_GAME_MENU_SCROLL_FORWARD"},
        {kWheelUp, 0x841240A9u, "INPUT_IRON_SIGHT"},
        {kWheelUp, 0xA5BDCD3Cu, "INPUT_SNIPER_ZOOM_IN_ONLY"},
        {kWheelUp, 0xEB4130DFu, "INPUT_FRONTEND_RIGHT_AXIS_Y"},
        {kWheelUp, 0xF78D7337u, "INPUT_SELECT_PREV_WEAPON"},
        {kWheelUp, 0xCC1075A7u, "INPUT_PREV_WEAPON"},
        {kWheelDown, 0x430593AAu, "INPUT_SNIPER_ZOOM_OUT_ONLY"},
        {kWheelDown, 0x7ABC6A66u, "INPUT_SNIPER_ZOOM"},
        {kWheelDown, 0x8BDE7443u, "INPUT_CURSOR_SCROLL_DOWN"},
        {kWheelDown, 0x9DA42644u, "INPUT_GAME_MENU_SCROLL_BACKWARD"},
        {kWheelDown, 0xD0842EDFu, "INPUT_SELECT_NEXT_WEAPON"},
        {kWheelDown, 0xFD0F0C2Cu, "INPUT_NEXT_WEAPON"},
        {kMouseMoveDown, 0x84574AE8u, "INPUT_CINEMATIC_CAM_UD"},
        {kMouseMoveDown, 0x8ED92E16u, "INPUT_LOOK_DOWN_ONLY"},
        {kMouseMoveDown, 0xBA60039Fu, "INPUT_RADIAL_MENU_NAV_UD"},
        {kMouseMoveDown, 0xD2047988u, "INPUT_LOOK_UD"},
        {kMouseMoveDown, 0xE4130778u, "INPUT_CURSOR_Y"},
        {kMouseMoveRight, 0x390948DCu, "INPUT_RADIAL_MENU_NAV_LR"},
        {kMouseMoveRight, 0x6BC904FCu, "INPUT_CINEMATIC_CAM_LR"},
        {kMouseMoveRight, 0xA1EB1353u, "INPUT_LOOK_RIGHT_ONLY"},
        {kMouseMoveRight, 0xA987235Fu, "INPUT_LOOK_LR"},
        {kMouseMoveRight, 0xD6C4ECDCu, "INPUT_CURSOR_X"},
    };
    return rows;
}

bool IsAxis(std::string_view name) {
    return name.size() > 3 &&
           (name.substr(name.size() - 3) == "_LR" || name.substr(name.size() - 3) == "_UD" ||
            name.substr(name.size() - 2) == "_X" || name.substr(name.size() - 2) == "_Y");
}

std::vector<InputBinding> BuildAll() {
    std::vector<InputBinding> out;
    for (const Row& r : Rows()) {
        float value = r.input == kMouseMoveRight || r.input == kMouseMoveDown ? 1.0f : 0.0f;
        out.push_back({r.input, r.hash, r.name, value});
        // The opposite movement gives the same axis, negative.
        if (value != 0.0f && IsAxis(r.name))
            out.push_back({r.input == kMouseMoveRight ? kMouseMoveLeft : kMouseMoveUp, r.hash,
                           r.name, -1.0f});
    }
    return out;
}

} // namespace

const std::vector<InputBinding>& DefaultBindings() {
    static const std::vector<InputBinding> all = BuildAll();
    return all;
}

const std::vector<InputBinding>& BindingsOf(int input) {
    static const std::map<int, std::vector<InputBinding>> byInput = [] {
        std::map<int, std::vector<InputBinding>> m;
        for (const InputBinding& b : DefaultBindings())
            m[b.input].push_back(b);
        return m;
    }();
    static const std::vector<InputBinding> none;
    auto it = byInput.find(input);
    return it == byInput.end() ? none : it->second;
}

std::string_view ControlName(std::uint32_t control) {
    static const std::unordered_map<std::uint32_t, std::string_view> names = [] {
        std::unordered_map<std::uint32_t, std::string_view> m;
        for (const InputBinding& b : DefaultBindings())
            m.emplace(b.control, b.name);
        return m;
    }();
    auto it = names.find(control);
    return it == names.end() ? std::string_view() : it->second;
}

} // namespace sim
