/*
 * Finds the colour code for a car and paint and parses it into a colour. Body and candy lookups
 * share the same path: pick the car's list, check the paint index, then parse the text. A car
 * without a list or an index outside it ends as an empty optional, so callers test one result for
 * all the failures.
 */
#include "menu/GaragePaintCodes.h"

#include "engine/services/HtmlColor.h"
#include "menu/MainMenuManager.h"

namespace pb {
namespace {

using Codes = std::vector<std::string>;

// Car `car`'s list: one of the ten named lists, else an entry of the list for the later cars.
const Codes* colourList(int car, const Codes* const (&named)[MainMenuManager::kColourCars],
                        const std::vector<Codes>& more) {
    if (car < 0)
        return nullptr;
    if (car < MainMenuManager::kColourCars)
        return named[car];
    // With ten named lists, car 10 reads entry 0 of the later lists and car 12 reads entry 2.
    const auto later = static_cast<std::size_t>(car - MainMenuManager::kColourCars);
    return later < more.size() ? &more[later] : nullptr;
}

} // namespace

std::optional<glm::vec4> GaragePaintCodes::body(const MainMenuManager& menu, int car, int paint) {
    return colourAt(bodyList(menu, car), paint);
}

std::optional<glm::vec4> GaragePaintCodes::candy(const MainMenuManager& menu, int car, int paint) {
    return colourAt(candyList(menu, car), paint);
}

const Codes* GaragePaintCodes::bodyList(const MainMenuManager& m, int car) {
    // The order here ties car index to list, so car 0 must stay first. Holding pointers avoids
    // copying ten lists per lookup.
    const Codes* const lists[MainMenuManager::kColourCars] = {
        &m.hexColorCodesCar1, &m.hexColorCodesCar2, &m.hexColorCodesCar3, &m.hexColorCodesCar4,
        &m.hexColorCodesCar5, &m.hexColorCodesCar6, &m.hexColorCodesCar7, &m.hexColorCodesCar8,
        &m.hexColorCodesCar9, &m.hexColorCodesCar10};
    return colourList(car, lists, m.hexColorCodesMoreCars);
}

const Codes* GaragePaintCodes::candyList(const MainMenuManager& m, int car) {
    const Codes* const lists[MainMenuManager::kColourCars] = {
        &m.hexCandyColorCodesCar1, &m.hexCandyColorCodesCar2, &m.hexCandyColorCodesCar3,
        &m.hexCandyColorCodesCar4, &m.hexCandyColorCodesCar5, &m.hexCandyColorCodesCar6,
        &m.hexCandyColorCodesCar7, &m.hexCandyColorCodesCar8, &m.hexCandyColorCodesCar9,
        &m.hexCandyColorCodesCar10};
    return colourList(car, lists, m.hexCandyColorCodesMoreCars);
}

std::optional<glm::vec4> GaragePaintCodes::colourAt(const Codes* codes, int paint) {
    // The null list is tested first, since the size check reads through the pointer.
    if (!codes || paint < 0 || paint >= static_cast<int>(codes->size()))
        return std::nullopt;
    return parseHtmlColor((*codes)[static_cast<std::size_t>(paint)]);
}

} // namespace pb
