#include "engine/input/KeyNames.h"

#include <algorithm>
#include <iterator>
#include <strings.h>

namespace pb {
namespace {

// The named keys the desktop's input knows, as SDL 2 spells them.
// clang-format off
const char* const kNamedKeys[] = {
    "AC Back", "AC Bookmarks", "AC Forward", "AC Home", "AC Refresh", "AC Search", "AC Stop",
    "Again", "AltErase", "App1", "App2", "Application", "AudioFastForward", "AudioMute",
    "AudioNext", "AudioPlay", "AudioPrev", "AudioRewind", "AudioStop", "Backspace",
    "BrightnessDown", "BrightnessUp", "Calculator", "Call", "Cancel", "CapsLock", "Clear / Again",
    "Clear", "Computer", "Copy", "CrSel", "CurrencySubUnit", "CurrencyUnit", "Cut",
    "DecimalSeparator", "Delete", "DisplaySwitch", "Down", "Eject", "End", "EndCall", "Escape",
    "ExSel", "Execute", "F1", "F10", "F11", "F12", "F13", "F14", "F15", "F16", "F17", "F18", "F19",
    "F2", "F20", "F21", "F22", "F23", "F24", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "Find",
    "Help", "Home", "Insert", "KBDIllumDown", "KBDIllumToggle", "KBDIllumUp", "Keypad !",
    "Keypad #", "Keypad %", "Keypad &", "Keypad &&", "Keypad (", "Keypad )", "Keypad *",
    "Keypad +", "Keypad +/-", "Keypad ,", "Keypad -", "Keypad .", "Keypad /", "Keypad 0",
    "Keypad 00", "Keypad 000", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5",
    "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9", "Keypad :", "Keypad <", "Keypad = (AS400)",
    "Keypad =", "Keypad >", "Keypad @", "Keypad A", "Keypad B", "Keypad Backspace",
    "Keypad Binary", "Keypad C", "Keypad Clear", "Keypad ClearEntry", "Keypad D", "Keypad Decimal",
    "Keypad E", "Keypad Enter", "Keypad F", "Keypad Hexadecimal", "Keypad MemAdd",
    "Keypad MemClear", "Keypad MemDivide", "Keypad MemMultiply", "Keypad MemRecall",
    "Keypad MemStore", "Keypad MemSubtract", "Keypad Octal", "Keypad Space", "Keypad Tab",
    "Keypad XOR", "Keypad ^", "Keypad {", "Keypad |", "Keypad ||", "Keypad }", "Left Alt",
    "Left Ctrl", "Left GUI", "Left Shift", "Left", "Mail", "MediaSelect", "Menu", "ModeSwitch",
    "Mute", "Numlock", "Oper", "Out", "PageDown", "PageUp", "Paste", "Pause", "Power",
    "PrintScreen", "Prior", "Return", "Right Alt", "Right Ctrl", "Right GUI", "Right Shift",
    "Right", "ScrollLock", "Select", "Separator", "Sleep", "SoftLeft", "SoftRight", "Space",
    "Stop", "SysReq", "Tab", "ThousandsSeparator", "Undo", "Up", "VolumeDown", "VolumeUp", "WWW",
};
// clang-format on

// A lone UTF-8 character of 2 to 4 bytes, by the length its lead byte says, that does not
// decode to zero (an over-long NUL). Continuation bytes are taken as they come, as SDL does.
bool isOneCharacter(const std::string& name) {
    const auto lead = static_cast<unsigned char>(name[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || name.size() != length)
        return false;
    const unsigned leadBits = length == 4 ? 0x07u : length == 3 ? 0x0Fu : 0x1Fu;
    unsigned code = lead & leadBits;
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(name[i]) & 0x3Fu);
    return code != 0;
}

} // namespace

bool KeyNames::isKeyName(const std::string& name) {
    // A name with control characters (or a NUL) in it is no key, whatever its start says.
    if (name.empty() || std::any_of(name.begin(), name.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        }))
        return false;
    const auto first = static_cast<unsigned char>(name[0]);
    // A single byte is its own key unless it is a multi-byte character's lead.
    if (first >= 0xC0)
        return isOneCharacter(name);
    if (name.size() == 1)
        return true;
    return std::any_of(std::begin(kNamedKeys), std::end(kNamedKeys),
                       [&name](const char* key) { return ::strcasecmp(key, name.c_str()) == 0; });
}

} // namespace pb
