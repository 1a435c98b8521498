// The face-feature ids and their map-file attribute names.
#include "catalogues/FaceFeatureKeys.h"

#include <iterator>

namespace {

// The row order is the order in which the attributes are written and read, so moving a row changes
// the layout of saved peds. Each Key is a view of a string literal, which lasts as long as the
// program.
constexpr FaceFeatureKey kFaceFeatureKeys[] = {
    {0x84D6, "head_width"},       {0x3303, "eyebrow_height"},    {0x2FF9, "eyebrow_width"},
    {0x4AD1, "eyebrow_depth"},    {0xC04F, "ears_width"},        {0xB6CE, "ears_angle"},
    {0x2844, "ears_height"},      {0xED30, "earlobe_size"},      {0x6A0B, "cheekbones_height"},
    {0xABCF, "cheekbones_width"}, {0x358D, "cheekbones_depth"},  {0x8D0A, "jaw_height"},
    {0xEBAE, "jaw_width"},        {0x1DF6, "jaw_depth"},         {0x3C0F, "chin_height"},
    {0xC3B2, "chin_width"},       {0xE323, "chin_depth"},        {0x8B2B, "eyelid_height"},
    {0x1B6B, "eyelid_width"},     {0xEE44, "eyes_depth"},        {0xD266, "eyes_angle"},
    {0xA54E, "eyes_distance"},    {0xDDFB, "eyes_height"},       {0x6E7F, "nose_width"},
    {0x3471, "nose_size"},        {0x03F5, "nose_height"},       {0x34B1, "nose_angle"},
    {0xF156, "nose_curvature"},   {0x561E, "nostrils_distance"}, {0xF065, "mouth_width"},
    {0xAA69, "mouth_depth"},      {0x7AC3, "mouth_x_pos"},       {0x410D, "mouth_y_pos"},
    {0x1A00, "upper_lip_height"}, {0x91C1, "upper_lip_width"},   {0xC375, "upper_lip_depth"},
    {0xBB4D, "lower_lip_height"}, {0xB0B0, "lower_lip_width"},   {0x5D16, "lower_lip_depth"},
    {0xA28B, "horse_gender"},
};
// Thirteen lines of three rows plus "horse_gender" make 40; adding or dropping a row stops the
// build until this number is changed too.
static_assert(std::size(kFaceFeatureKeys) == 40);

} // namespace

// constinit has the span set up at compile time, so start-up code in other files can already walk
// it.
constinit const std::span<const FaceFeatureKey> FaceFeatureKeys = kFaceFeatureKeys;
