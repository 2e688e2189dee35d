#include "vossel/Shell/VirtualKeyTable.h"

#include <array>

namespace vossel::VirtualKeyTable {

namespace {
constexpr Entry letter(std::uint16_t code, char c)
{
    return {code, Qt::Key(c), std::uint32_t(c - 'A' + 'a')};
}
constexpr Entry ascii(std::uint16_t code, char c)
{
    return {code, Qt::Key(c), std::uint32_t(c)};
}

constexpr std::array entries = {
    letter(0, 'A'), letter(1, 'S'), letter(2, 'D'), letter(3, 'F'), letter(4, 'H'), letter(5, 'G'),
    letter(6, 'Z'), letter(7, 'X'), letter(8, 'C'), letter(9, 'V'), letter(11, 'B'), letter(12, 'Q'),
    letter(13, 'W'), letter(14, 'E'), letter(15, 'R'), letter(16, 'Y'), letter(17, 'T'), ascii(18, '1'),
    ascii(19, '2'), ascii(20, '3'), ascii(21, '4'), ascii(22, '6'), ascii(23, '5'), ascii(24, '='),
    ascii(25, '9'), ascii(26, '7'), ascii(27, '-'), ascii(28, '8'), ascii(29, '0'), ascii(30, ']'),
    letter(31, 'O'), letter(32, 'U'), ascii(33, '['), letter(34, 'I'), letter(35, 'P'),
    Entry{36, Qt::Key_Return, 0xff0d}, letter(37, 'L'), letter(38, 'J'), ascii(39, '\''), letter(40, 'K'),
    ascii(41, ';'), ascii(42, '\\'), ascii(43, ','), ascii(44, '/'), letter(45, 'N'), letter(46, 'M'),
    ascii(47, '.'), Entry{48, Qt::Key_Tab, 0xff09}, Entry{49, Qt::Key_Space, 0x20}, ascii(50, '`'),
    Entry{51, Qt::Key_Backspace, 0xff08}, Entry{53, Qt::Key_Escape, 0xff1b}, Entry{76, Qt::Key_Enter, 0xff8d},
    Entry{96, Qt::Key_F5, 0xffc2}, Entry{97, Qt::Key_F6, 0xffc3}, Entry{98, Qt::Key_F7, 0xffc4},
    Entry{99, Qt::Key_F3, 0xffc0}, Entry{100, Qt::Key_F8, 0xffc5}, Entry{101, Qt::Key_F9, 0xffc6},
    Entry{103, Qt::Key_F11, 0xffc8}, Entry{109, Qt::Key_F10, 0xffc7}, Entry{111, Qt::Key_F12, 0xffc9},
    Entry{115, Qt::Key_Home, 0xff50}, Entry{116, Qt::Key_PageUp, 0xff55}, Entry{117, Qt::Key_Delete, 0xffff},
    Entry{118, Qt::Key_F4, 0xffc1}, Entry{119, Qt::Key_End, 0xff57}, Entry{120, Qt::Key_F2, 0xffbf},
    Entry{121, Qt::Key_PageDown, 0xff56}, Entry{122, Qt::Key_F1, 0xffbe}, Entry{123, Qt::Key_Left, 0xff51},
    Entry{124, Qt::Key_Right, 0xff53}, Entry{125, Qt::Key_Down, 0xff54}, Entry{126, Qt::Key_Up, 0xff52},
};
} // namespace

std::optional<Entry> byKeyCode(std::uint16_t keyCode)
{
    for (const Entry &e : entries)
        if (e.keyCode == keyCode)
            return e;
    return std::nullopt;
}

std::optional<Entry> byQtKey(int qtKey)
{
    // Letters arrive upper-case from Qt whatever the shift state.
    if (qtKey >= 'a' && qtKey <= 'z')
        qtKey -= 'a' - 'A';
    for (const Entry &e : entries)
        if (int(e.qtKey) == qtKey)
            return e;
    return std::nullopt;
}

std::uint16_t normalizedKeyCode(std::uint16_t keyCode)
{
    return keyCode == keypadEnter ? returnKey : keyCode;
}

} // namespace vossel::VirtualKeyTable
