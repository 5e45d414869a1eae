/*
 * Looks up named flags; a name never set reads as false.
 */
#include "engine/render/Animator.h"

namespace pb {

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

} // namespace pb
