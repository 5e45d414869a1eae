#include "backends/ShadowCasterCache.h"

#include <cmath>

namespace pb {

bool ShadowCasterCache::differs(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > kTolerance)
                return true;
    return false;
}

void ShadowCasterCache::invalidate() {
    states_.clear();
    still_.clear();
    valid_ = false;
    anyMoving_ = false;
}

bool ShadowCasterCache::update(const glm::mat4& lightViewProj, std::span<const Caster> casters) {
    ++updates_;
    bool redraw = !valid_ || lightViewProj != light_;
    still_.assign(casters.size(), false);
    for (const Caster& c : casters) {
        auto [it, added] = states_.try_emplace(c.id);
        State& s = it->second;
        if (added) {
            // A new caster is taken as still (most of a level is) and joins the kept map.
            s.last = s.baked = c.model;
            s.shape = c.shape;
            redraw = true;
        } else if (s.still && (differs(c.model, s.baked) || c.shape != s.shape)) {
            s.still = false; // out of the kept map, drawn every frame from now on
            s.restFrames = 0;
            redraw = true;
        } else if (!s.still) {
            s.restFrames = differs(c.model, s.last) || c.shape != s.shape ? 0 : s.restFrames + 1;
            if (s.restFrames >= kRestFrames) {
                s.still = true;
                redraw = true;
            }
        }
        s.last = c.model;
        s.shape = c.shape;
        s.seenAt = updates_;
    }
    // A still caster that is gone leaves its shadow in the kept map until it is drawn again.
    for (auto it = states_.begin(); it != states_.end();) {
        if (it->second.seenAt != updates_) {
            redraw = redraw || it->second.still;
            it = states_.erase(it);
        } else {
            ++it;
        }
    }
    anyMoving_ = false;
    for (std::size_t i = 0; i < casters.size(); ++i) {
        State& s = states_[casters[i].id];
        if (redraw && s.still)
            s.baked = casters[i].model;
        still_[i] = s.still;
        anyMoving_ = anyMoving_ || !s.still;
    }
    light_ = lightViewProj;
    valid_ = true;
    return redraw;
}

} // namespace pb
