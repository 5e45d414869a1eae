# Build settings: the three links the main menu opens and the advertising app key. Override any
# of them at configure time, e.g. cmake -DPARKBAY_RATE_US_URL=https://... -B build.
set(PARKBAY_RATE_US_URL "https://parkbay.example/store/parkbay" CACHE STRING "Store page of the game")
set(PARKBAY_MORE_APPS_URL "https://parkbay.example/store/developer" CACHE STRING "Store page of the maker")
set(PARKBAY_PRIVACY_POLICY_URL "https://parkbay.example/privacy" CACHE STRING "Privacy policy page")
set(PARKBAY_ADS_KEY "parkbay-house-ads-0001" CACHE STRING "Advertising app key")
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in
    ${PROJECT_BINARY_DIR}/generated/BuildSettings.h @ONLY)
# Where the house ads lead when tapped, one link per creative; an empty link makes that ad
# show no "learn more" line.
set(PARKBAY_HOUSE_AD_NIGHT_URL "https://parkbay.example/store/parkbay-pro" CACHE STRING "Link of the night-levels house ad")
set(PARKBAY_HOUSE_AD_GARAGE_URL "https://parkbay.example/store/garage" CACHE STRING "Link of the garage house ad")
set(PARKBAY_HOUSE_AD_TRUCKS_URL "https://parkbay.example/store/truck-bay" CACHE STRING "Link of the truck house ad")
configure_file(${PROJECT_SOURCE_DIR}/cmake/HouseAdLinks.h.in
    ${PROJECT_BINARY_DIR}/generated/HouseAdLinks.h @ONLY)
