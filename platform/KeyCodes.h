#pragma once
// Windows virtual-key codes, as the hook's keyboard messages and
// GetKeyState use them. Every key the editor, its tests and the simulated
// keyboard name comes from here.

namespace platform {

constexpr int kVkBackspace = 0x08;
constexpr int kVkTab = 0x09;
constexpr int kVkReturn = 0x0D;
constexpr int kVkShift = 0x10;
constexpr int kVkControl = 0x11;
constexpr int kVkMenu = 0x12; // Alt
constexpr int kVkEscape = 0x1B;
constexpr int kVkSpace = 0x20;
constexpr int kVkPageUp = 0x21;
constexpr int kVkPageDown = 0x22;
constexpr int kVkLeft = 0x25;
constexpr int kVkUp = 0x26;
constexpr int kVkRight = 0x27;
constexpr int kVkDown = 0x28;
constexpr int kVk0 = 0x30; // 0x30-0x39: the digits
constexpr int kVk9 = 0x39;
constexpr int kVkA = 0x41; // 0x41-0x5A: the letters, their capitals' codes
constexpr int kVkZ = 0x5A;
constexpr int kVkNumpad0 = 0x60; // 0x60-0x69: the keypad digits
constexpr int kVkNumpad9 = 0x69;
constexpr int kVkF1 = 0x70; // 0x70-0x87: F1 to F24
constexpr int kVkF5 = 0x74; // opens and closes the editor
constexpr int kVkNumLock = 0x90;
constexpr int kVkComma = 0xBC;

} // namespace platform
