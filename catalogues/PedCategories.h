#pragma once
// The ped category lists behind the "Ped types" menu: one list of model names
// per category, in the order of that menu.
#include <span>
#include <string_view>

// One category of the "Ped types" menu.
struct PedCategory {
    std::string_view Title;   // title of the category menu ("Female\tmiddleage" holds a tab)
    std::string_view Caption; // caption of the "Ped types" entry that opens it
    std::span<const std::string_view> Names;
};

// The 35 categories, "Annesburg" first and "Misc" last.
extern const std::span<const PedCategory> PedCategoryLists;

extern const std::span<const std::string_view> AnnesburgPeds;
extern const std::span<const std::string_view> ArmadilloPeds;
extern const std::span<const std::string_view> BandPeds;
extern const std::span<const std::string_view> BlackwaterPeds;
extern const std::span<const std::string_view> BountysPeds;
extern const std::span<const std::string_view> BountyHuntersPeds;
extern const std::span<const std::string_view> DeadPeds;
extern const std::span<const std::string_view> EpilougePeds;
extern const std::span<const std::string_view> FemaleMiddleagePeds;
extern const std::span<const std::string_view> FemaleOldPeds;
extern const std::span<const std::string_view> FemaleYoungPeds;
extern const std::span<const std::string_view> GuarmaPeds;
extern const std::span<const std::string_view> GunslingersPeds;
extern const std::span<const std::string_view> LoansharkingPeds;
extern const std::span<const std::string_view> MaleChildPeds;
extern const std::span<const std::string_view> MaleMiddleagePeds;
extern const std::span<const std::string_view> MaleOldPeds;
extern const std::span<const std::string_view> MaleYoungPeds;
extern const std::span<const std::string_view> MultiplayerPeds;
extern const std::span<const std::string_view> ODriscollBoysPeds;
extern const std::span<const std::string_view> PinkertonsPeds;
extern const std::span<const std::string_view> RhodesPeds;
extern const std::span<const std::string_view> SaintDenisPeds;
extern const std::span<const std::string_view> SaddlesPeds;
extern const std::span<const std::string_view> SecretPeds;
extern const std::span<const std::string_view> SkeletonPeds;
extern const std::span<const std::string_view> StrangersPeds;
extern const std::span<const std::string_view> TheGraysPeds;
extern const std::span<const std::string_view> TheBraithwaitesPeds;
extern const std::span<const std::string_view> TumbleweedPeds;
extern const std::span<const std::string_view> VanDerLindeGangPeds;
extern const std::span<const std::string_view> ValentinePeds;
extern const std::span<const std::string_view> VanHornPeds;
extern const std::span<const std::string_view> WapitiPeds;
extern const std::span<const std::string_view> MiscPeds;
