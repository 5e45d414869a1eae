// Which shadow casters stay in the kept depth map and when that map must be drawn again: frame
// by frame through a script of caster positions, the light's square and what comes and goes.
#include "backends/ShadowCasterCache.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pb::test {
namespace {

struct Placed {
    std::uint64_t id;
    float x;       // where the caster stands along x
    int shape = 0; // which mesh it has
};

struct Frame {
    std::vector<Placed> casters;
    bool redraw;         // the kept map is drawn again this frame
    std::string still;   // per caster: 's' in the kept map, 'm' drawn every frame
    float lightX = 0.0f; // the light's square, moved along x
    int repeat = 1;      // the same frame this many times (redraw expected on the last)
};

struct Script {
    const char* name;
    std::vector<Frame> frames;
};

const int kShapes[3] = {0, 1, 2};
const int kRest = ShadowCasterCache::kRestFrames;

std::vector<Script> scripts() {
    const std::vector<Placed> two{{1, 0.0f}, {2, 5.0f}};
    return {
        {"a still level is drawn once", {{two, true, "ss"}, {two, false, "ss", 0.0f, 10}}},
        {"a caster that moves leaves the kept map and rejoins it after resting",
         {{two, true, "ss"},
          {{{1, 0.0f}, {2, 5.5f}}, true, "sm"},
          {{{1, 0.0f}, {2, 6.0f}}, false, "sm"},
          {{{1, 0.0f}, {2, 6.0f}}, false, "sm", 0.0f, kRest - 1},
          {{{1, 0.0f}, {2, 6.0f}}, true, "ss"},
          {{{1, 0.0f}, {2, 6.0f}}, false, "ss"}}},
        {"jitter under the tolerance is standing still",
         {{two, true, "ss"}, {{{1, 0.0f}, {2, 5.0005f}}, false, "ss"}, {two, false, "ss"}}},
        {"a slow creep is caught once it is past the tolerance from the kept map",
         {{two, true, "ss"},
          {{{1, 0.0006f}, {2, 5.0f}}, false, "ss"},
          {{{1, 0.0012f}, {2, 5.0f}}, true, "ms"}}},
        {"a new caster, and a still one that goes, redraw the kept map",
         {{two, true, "ss"},
          {{{1, 0.0f}, {2, 5.0f}, {3, 9.0f}}, true, "sss"},
          {{{1, 0.0f}, {3, 9.0f}}, true, "ss"}}},
        {"a moving caster that goes was never in the kept map",
         {{two, true, "ss"}, {{{1, 0.0f}, {2, 7.0f}}, true, "sm"}, {{{1, 0.0f}}, false, "s"}}},
        {"the light's square moving redraws it and keeps a mover moving",
         {{two, true, "ss"},
          {{{1, 0.0f}, {2, 7.0f}}, true, "sm"},
          {{{1, 0.0f}, {2, 7.0f}}, true, "sm", 4.0f}}},
        {"another mesh in the same place is another shadow",
         {{two, true, "ss"}, {{{1, 0.0f, 1}, {2, 5.0f}}, true, "ms"}}},
    };
}

glm::mat4 at(float x) {
    return glm::translate(glm::mat4(1.0f), {x, 0.0f, 0.0f});
}

TEST(ShadowCasterCacheTest, ScriptsOfFrames) {
    for (const Script& script : scripts()) {
        ShadowCasterCache cache;
        int frameNo = 0;
        for (const Frame& f : script.frames) {
            std::vector<ShadowCasterCache::Caster> casters;
            for (const Placed& p : f.casters)
                casters.push_back({p.id, &kShapes[p.shape], at(p.x)});
            for (int r = 0; r < f.repeat; ++r) {
                const bool redraw = cache.update(at(f.lightX), casters);
                const bool last = r == f.repeat - 1;
                SCOPED_TRACE(std::string(script.name) + ", frame " + std::to_string(frameNo) +
                             " repeat " + std::to_string(r));
                EXPECT_EQ(redraw, last && f.redraw);
                std::string still;
                for (std::size_t i = 0; i < casters.size(); ++i)
                    still += cache.isStill(i) ? 's' : 'm';
                EXPECT_EQ(still, f.still);
                EXPECT_EQ(cache.anyMoving(), f.still.find('m') != std::string::npos);
            }
            ++frameNo;
        }
    }
}

TEST(ShadowCasterCacheTest, InvalidateRedrawsAndForgetsMovers) {
    ShadowCasterCache cache;
    std::vector<ShadowCasterCache::Caster> casters{{1, &kShapes[0], at(0.0f)}};
    EXPECT_TRUE(cache.update(at(0.0f), casters));
    casters[0].model = at(2.0f);
    EXPECT_TRUE(cache.update(at(0.0f), casters));
    EXPECT_FALSE(cache.isStill(0));
    cache.invalidate(); // a new shadow map size: nothing kept is any use
    EXPECT_TRUE(cache.update(at(0.0f), casters));
    EXPECT_TRUE(cache.isStill(0));
    EXPECT_FALSE(cache.update(at(0.0f), casters));
}

} // namespace
} // namespace pb::test
