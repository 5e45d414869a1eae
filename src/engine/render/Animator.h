// Animator: an animation controller driven by named bool parameters ("isWalking"...). Components
// set parameters; a content-side animation component reads them to pose its object. Added by
// content builders.
#pragma once

#include "engine/core/Component.h"

#include <map>
#include <string>

namespace pb {

class Animator : public Component {
  public:
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(const std::string& name) const;
    const std::map<std::string, bool>& bools() const { return bools_; }

  private:
    std::map<std::string, bool> bools_;
};

} // namespace pb
