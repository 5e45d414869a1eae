/*
 * Runs the name dialogue around one rule, MainMenuManager::cleanName: it decides whether OK takes
 * taps and what is stored. enter() remembers the result in entered_, which cancel() puts back into
 * the field.
 */
#include "menu/NameEntry.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiInputField.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuWidgets.h"
#include "profile/GameConstants.h"

namespace pb {

// A name counts once cleaning leaves something of it (a single space does).
void NameEntry::validateInput() {
    MenuWidgets::setTaps(menu_.enterButton,
                         !MainMenuManager::cleanName(menu_.inputName->text).empty());
}

void NameEntry::enter() {
    MainMenuManager& m = menu_;
    m.buttonClickSoundPlay();
    MenuWidgets::show(m.nameData, false);
    // The field still holds the raw text, so it is cleaned again here, and the header, the welcome
    // line, the preferences and entered_ all get the same result.
    const std::string name = MainMenuManager::cleanName(m.inputName->text);
    MenuWidgets::setText(m.playerNameTextInHeader, name);
    MenuWidgets::setText(m.welcomeText, "Welcome " + name + " To The Game.");
    MenuWidgets::show(m.letsGoButton, true);
    m.host().prefs().setString(GameConstants::userName, name);
    entered_ = name;
}

void NameEntry::cancel() {
    menu_.buttonClickSoundPlay();
    MenuWidgets::show(menu_.nameData, false);
    // Editing ends before the text is replaced, so the restored name is what is written last.
    menu_.inputName->endEdit();
    menu_.inputName->text = entered_;
    // The restored text needs its own verdict: with no name entered yet, the field is empty and OK
    // stops taking taps.
    validateInput();
}

void NameEntry::onFrame() {
    const MainMenuManager& m = menu_;
    if (!m.nameData || !m.nameData->activeInHierarchy() || !m.host().input().keyDown(Key::Escape))
        return;
    if (m.privacyPolicyPanel && m.privacyPolicyPanel->activeInHierarchy())
        return; // the notice in front is answered first
    cancel();
}

void NameEntry::letsGo() {
    MenuWidgets::show(menu_.letsGoButton, false);
    menu_.onClickGarageButton();
}

} // namespace pb
