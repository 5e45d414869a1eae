#include "profile/ProfileKeys.h"

namespace pb {

std::string ProfileKeys::carKey(const char* prefix, int car) {
    return prefix + std::to_string(car);
}

std::string ProfileKeys::itemKey(const char* prefix, int car, int item) {
    return prefix + std::to_string(car) + std::to_string(item);
}

} // namespace pb
