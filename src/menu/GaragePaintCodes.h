// GaragePaintCodes: the colours of a car's paints, read from the menu's colour lists: the ten
// named lists of body and candy codes (car 0 uses ...Car1) and one list each for every car after
// the tenth. A code that is missing or not understood gives no colour. Used by the garage's
// showroom when it puts a paint on the shown car.
#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

namespace pb {

class MainMenuManager;

class GaragePaintCodes {
  public:
    // The body ("_Color") and candy ("_CandyColor") colours of paint `paint` of car `car`.
    static std::optional<glm::vec4> body(const MainMenuManager& menu, int car, int paint);
    static std::optional<glm::vec4> candy(const MainMenuManager& menu, int car, int paint);

  private:
    // The code list of car `car` (nullptr for a car the content lacks).
    static const std::vector<std::string>* bodyList(const MainMenuManager& menu, int car);
    static const std::vector<std::string>* candyList(const MainMenuManager& menu, int car);
    static std::optional<glm::vec4> colourAt(const std::vector<std::string>* codes, int paint);
};

} // namespace pb
