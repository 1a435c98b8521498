// Calls whose effect the simulated game does not model (keeping the player
// out of the way, preparing and re-arming peds), and queries it answers with
// 0 or false.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

namespace sim {

namespace {

void Ignore(NativeTable& t, std::initializer_list<std::uint64_t> hashes) {
    for (std::uint64_t hash : hashes)
        t.Set(hash, [](NativeContext&) {});
}

void ReturnZero(NativeTable& t, std::initializer_list<std::uint64_t> hashes) {
    for (std::uint64_t hash : hashes)
        t.Set(hash, [](NativeContext& c) { c.result.SetInt(0); });
}

} // namespace

void RegisterUnmodelledNatives(NativeTable& t) {
    // Calls whose effect the simulated game does not model.
    Ignore(t, {0x06FAACD625D80CAA, 0x0725A4CCFDED9A70, 0x093A9D1F72DF0D19, 0x0CEDB728A1083FA7,
               0x0E5173C163976E38, 0x176CECF6F920D707, 0x1D77B47AFA584E90, 0x28A4BD2CEE236E19,
               0x296DEBC84474B375, 0x34630A768925B852, 0x523C79AEEFCC4A2A, 0x5337B721C51883A9,
               0x55F37F5F3F2475E1, 0x56E3B78C5408D9F4, 0x5E3BDDBCB83F3D84, 0x63F58F7C80513AAD,
               0x66B57B72E0836A76, 0x71BC8E838B9C6035, 0x740CB4F3F602C9F4, 0x7BF835BB9E2698C8,
               0x8D8ACD8388CD99CE, 0x8EF6B7AC68E2F01B, 0x8FE22675A5A45817, 0x916ED8321F087059,
               0x9222F300BF8354FE, 0x9C720776DAA43E7E, 0xA1607996431332DF, 0xA80FF73F772ACF6A,
               0xAAB86462966168CE, 0xAC2767ED8BDFAB15, 0xC41F4B6E23FE6A4A, 0xD63FE3AF9FB3D53F,
               0xD7FA719CB54866C2, 0xDACE03C65C6666DB, 0xE05E81A888FA63C8, 0xE163A4BCE4DE6F11,
               0xEC4686EC06434678, 0xEE08C992D238C5D1, 0xF1CA12B18AEF5298, 0xF5F6378C4F3419D3,
               0xFE99B66D079CF6BC, 0xFEBEEBC9CBDF4B12, 0xF02A9C330BBFC5C7});
    // Queries answered with 0 or false: no mount of a ped, no special
    // weapon group, scenario point headings 0, no player option.
    ReturnZero(t, {0x0EDEC3C276198689, 0x15D757606D170C3C, 0x38CE16C96BD11344, 0x4700A416E8324EF3,
                   0xB93EA7184BAA85C3, 0xC7827959479DCC78, 0xEDCA14CA5199FF25});

    t.Set(0x841475AC96E794D1, [](NativeContext& c) { c.result.SetBool(c.args.Int(0) != 0); });
}

} // namespace sim
