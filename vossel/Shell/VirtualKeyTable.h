#pragma once

#include <QString>
#include <Qt>
#include <cstdint>
#include <optional>

namespace vossel::VirtualKeyTable {

// The classic virtual key codes (ANSI layout) that stored key bindings and hot keys use,
// with the Qt key and the X keysym of each. One table, so stored bindings, matching and the
// hot key agree.
struct Entry
{
    std::uint16_t keyCode;
    Qt::Key qtKey;
    std::uint32_t keysym;
};

inline constexpr std::uint16_t returnKey = 36;
inline constexpr std::uint16_t keypadEnter = 76;
inline constexpr std::uint16_t escapeKey = 53;

std::optional<Entry> byKeyCode(std::uint16_t keyCode);
std::optional<Entry> byQtKey(int qtKey);
// Keypad Enter is read as Return.
std::uint16_t normalizedKeyCode(std::uint16_t keyCode);

} // namespace vossel::VirtualKeyTable
