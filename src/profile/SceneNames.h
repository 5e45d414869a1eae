// SceneNames: the names of the game's three scenes, as the builders register them and as the
// controllers, the command line and the scripts ask for them. One place, so a load never asks for
// a name no builder registered because of a typing slip.
#pragma once

namespace pb {

struct SceneNames {
    static constexpr const char* mainMenu = "MainMenu";
    static constexpr const char* levelSelection = "LevelSelection";
    static constexpr const char* gamePlay = "GamePlay";
};

} // namespace pb
