/*
 * Builds the fixed list of house ads on first use and hands out the same list from then on. Each
 * entry starts from the struct's defaults and sets what differs, so changing a default also
 * changes the entries that leave that field alone. HouseAdService copies the list when its
 * settings bring none.
 */
#include "platform/ads/HouseAdCreative.h"

#include "HouseAdLinks.h"

namespace pb {

const std::vector<HouseAdCreative>& HouseAdCreative::catalogue() {
    // The lambda runs once, on the first call, and the returned reference stays good until the
    // program exits.
    static const std::vector<HouseAdCreative> creatives = [] {
        std::vector<HouseAdCreative> list;

        HouseAdCreative night; // the defaults are the night street
        night.title = "ParkBay Pro - try the night levels!";
        night.tagline = "Neon streets, tight bays and the city after dark.";
        night.link = build::kHouseAdNightUrl;
        night.offer = Offer::NightLevels;
        list.push_back(night);

        HouseAdCreative roam; // the same street by day, with the road to itself
        roam.title = "ParkBay Pro - try free driving!";
        roam.tagline = "An open car park to yourself: practise every turn.";
        // Shares the night ad's link; `offer` is what tells their modes apart.
        roam.link = build::kHouseAdNightUrl;
        roam.offer = Offer::FreeDriving;
        roam.sky = {0.55f, 0.78f, 0.98f, 1.0f};
        roam.orb = {1.0f, 0.95f, 0.55f, 1.0f};
        roam.orbAt = {0.20f, 0.24f};
        roam.road = {0.30f, 0.32f, 0.36f, 1.0f};
        roam.car = {0.25f, 0.75f, 0.40f, 1.0f};
        list.push_back(roam);

        // The offer stays General here and for the trucks: neither ad is about a mode to unlock.
        HouseAdCreative garage;
        garage.title = "Garage Deluxe - shiny new rims";
        garage.tagline = "Chrome rims and candy paints for the next level.";
        garage.link = build::kHouseAdGarageUrl;
        garage.sky = {0.45f, 0.72f, 0.95f, 1.0f};
        garage.orb = {1.0f, 0.86f, 0.30f, 1.0f};
        garage.orbAt = {0.14f, 0.26f};
        garage.road = {0.36f, 0.37f, 0.40f, 1.0f};
        garage.car = {0.98f, 0.80f, 0.10f, 1.0f};
        garage.bay = {0.95f, 0.95f, 0.98f, 0.60f};
        garage.accent = {0.30f, 0.86f, 0.95f, 1.0f};
        list.push_back(garage);

        HouseAdCreative trucks;
        trucks.title = "Truck Bay - park the big rigs";
        trucks.tagline = "Long trailers, loading docks and no room to spare.";
        trucks.link = build::kHouseAdTrucksUrl;
        trucks.sky = {0.96f, 0.52f, 0.28f, 1.0f};
        trucks.orb = {1.0f, 0.93f, 0.62f, 1.0f};
        trucks.orbAt = {0.50f, 0.46f};
        trucks.road = {0.24f, 0.18f, 0.16f, 1.0f};
        trucks.car = {0.20f, 0.42f, 0.86f, 1.0f};
        // Centred at 0.36 of the 1100 wide picture, the truck ends at 396 + 160 = 556, short of
        // the bay's left edge at 626.
        trucks.carSize = {320.0f, 84.0f};
        trucks.bay = {1.0f, 0.84f, 0.20f, 0.55f};
        trucks.accent = {1.0f, 0.55f, 0.20f, 1.0f};
        list.push_back(trucks);
        return list;
    }();
    return creatives;
}

} // namespace pb
