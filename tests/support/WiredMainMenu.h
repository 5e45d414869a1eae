// WiredMainMenu: fills every scene field of a MainMenuManager that a test left empty with a plain
// object or widget under `parent` (the buttons the controller presses carry a UiButton, Play its
// shine), so a test that cares about a few fields still has a controller whose wiring check
// passes and whose start runs in full. The cars and swatch lists stay as the test made them,
// apart from the rim padlocks, one per rim when the test made none.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiText.h"
#include "menu/MainMenuManager.h"
#include "platform/ShineEffect.h"
#include "profile/GameConstants.h"

namespace pb::test {

inline void wireMainMenu(Engine& engine, MainMenuManager& m, GameObject& parent) {
    using M = MainMenuManager;
    const auto object = [&] { return &engine.createObject("wired", &parent); };
    for (GameObject* M::*field : {&M::settingsPanel,
                                  &M::exitPanel,
                                  &M::freeShopPanel,
                                  &M::upgradePanel,
                                  &M::statsPanel,
                                  &M::rimsPanel,
                                  &M::paintsPanel,
                                  &M::mainMenuBottomButtons,
                                  &M::rimsSelected,
                                  &M::paintsSelected,
                                  &M::nextButton,
                                  &M::previousButton,
                                  &M::nextPreviousButtons,
                                  &M::buyStats,
                                  &M::buyRimStats,
                                  &M::buyPaintStats,
                                  &M::lockObject,
                                  &M::messageDialouge,
                                  &M::notEnoughCoins,
                                  &M::letsGoButton,
                                  &M::nameData,
                                  &M::privacyPolicyPanel,
                                  &M::purchasedHeader,
                                  &M::notPurchasedHeader,
                                  &M::garageButton,
                                  &M::bottomButtons})
        if (!(m.*field))
            m.*field = object();
    for (GameObject* M::*field :
         {&M::playButton, &M::enterButton, &M::backButtonOfVehicleSelection})
        if (!(m.*field)) {
            m.*field = object();
            (m.*field)->addComponent<UiButton>();
        }
    if (!m.playButton->getComponent<ShineEffect>())
        m.playButton->addComponent<ShineEffect>();
    for (UiText* M::*field :
         {&M::engineText, &M::gripText, &M::nitroText, &M::carPriceText, &M::totalGold,
          &M::vehicleNameText, &M::rimPriceText, &M::paintPriceText, &M::welcomeText,
          &M::playerNameTextInHeader, &M::pack1Remaining, &M::pack2Remaining, &M::pack3Remaining,
          &M::pack4Remaining, &M::pack5Remaining})
        if (!(m.*field))
            m.*field = &object()->addComponent<UiText>("");
    if (!m.inputName)
        m.inputName = &object()->addComponent<UiInputField>();
    for (UiImage* M::*field : {&M::engineFiller, &M::gripFiller, &M::nitroFiller})
        if (!(m.*field))
            m.*field = &object()->addComponent<UiImage>();
    SettingsToggles& t = m.toggles;
    for (GameObject** button :
         {&t.vibrateOnButton, &t.vibrateOffButton, &t.musicOnButton, &t.musicOffButton,
          &t.soundOnButton, &t.soundOffButton, &t.lowQualityOnButton, &t.lowQualityOffButton,
          &t.buttonsControlsButton, &t.steerControlsButton, &t.buttonsControlsButtonOff,
          &t.steerControlsButtonOff})
        if (!*button)
            *button = object();
    if (m.swatches.rimPadlocks.empty())
        for (int r = 0; r < GameConstants::totalRims; ++r)
            m.swatches.rimPadlocks.push_back(object());
}

} // namespace pb::test
