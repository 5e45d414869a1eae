/*
 * Edits UTF-8 text by whole code points, so typing and deleting do not split a well-formed
 * character. focus() and endEdit() change focused_ together with the UI system's focus, while
 * type() and backspace() change the text and report it through onValueChanged without checking
 * focus.
 */
#include "engine/ui/UiInputField.h"

#include "engine/core/Engine.h"

namespace pb {
namespace {

bool isContinuation(unsigned char c) {
    // Continuation bytes have the form 10xxxxxx: in C3 A9, one character, only A9 matches.
    return (c & 0xC0) == 0x80;
}

std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        n += isContinuation(c) ? 0 : 1;
    return n;
}

} // namespace

void UiInputField::focus() {
    if (focused_)
        return;
    focused_ = true;
    engine().ui().setFocus(this);
}

void UiInputField::endEdit() {
    if (!focused_)
        return;
    // Cleared before the calls below, so an endEdit() made from within them returns at once and
    // onEndEdit is not called twice.
    focused_ = false;
    engine().ui().setFocus(nullptr);
    if (onEndEdit)
        onEndEdit(text);
}

void UiInputField::type(const std::string& utf8) {
    bool changed = false;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t len = 1;
        while (i + len < utf8.size() && isContinuation(static_cast<unsigned char>(utf8[i + len])))
            ++len;
        // Checked for each character, so long input is cut, not refused: with a limit of 5 and
        // "abc" present, "xyz" adds "xy".
        if (characterLimit != 0 && codePoints(text) >= characterLimit)
            break;
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // Drops ASCII control characters such as tab and newline.
        if (lead >= 0x20 && lead != 0x7F) {
            text.append(utf8, i, len);
            changed = true;
        }
        i += len;
    }
    if (changed && onValueChanged)
        onValueChanged(text);
}

void UiInputField::backspace() {
    if (text.empty())
        return;
    // Steps back to the lead byte: for 61 C3 A9 the cut moves from 2 to 1, leaving "a".
    std::size_t cut = text.size() - 1;
    while (cut > 0 && isContinuation(static_cast<unsigned char>(text[cut])))
        --cut;
    text.erase(cut);
    if (onValueChanged)
        onValueChanged(text);
}

bool UiInputField::onPointerDown(const PointerEvent&) {
    focus();
    return true;
}

void UiInputField::onDisabled() {
    // Unlike endEdit(), this gives up the focus without calling onEndEdit.
    if (focused_) {
        focused_ = false;
        engine().ui().setFocus(nullptr);
    }
}

} // namespace pb
