// The texture prefetch hands each prefetched mip chain over whole, and a texture asked for again
// (a second renderer's cache, a renderer made before the prefetch started) is made anew rather
// than found empty; the first scene's own textures are the ones its renderers name.
#include "backends/TexturePrefetch.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TextureSynth.h"
#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "support/RecordingHostServices.h"

#include <gtest/gtest.h>

namespace pb::test {
namespace {

void expectSameChain(const std::vector<TextureImage>& got, const std::vector<TextureImage>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t level = 0; level < want.size(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(got[level].width, want[level].width);
        EXPECT_EQ(got[level].height, want[level].height);
        EXPECT_EQ(got[level].cutout, want[level].cutout);
        EXPECT_TRUE(got[level].rgba == want[level].rgba);
    }
}

TEST(TexturePrefetchTest, EveryTakeGivesTheWholeChainTheFirstAndLaterTimes) {
    const TextureId ids[] = {TextureId::White, TextureId::Bay, TextureId::Grass, TextureId::Water};
    // A texture taken before the prefetch starts is made on the spot, and the prefetch still
    // makes its own for the next take.
    const auto early = TexturePrefetch::take(TextureId::Checker);
    TexturePrefetch::start();
    TexturePrefetch::start(); // a second start changes nothing
    for (const TextureId id : ids) {
        SCOPED_TRACE(std::string(AssetCatalogue::name(id)));
        const auto want = TextureSynth::mipChain(AssetCatalogue::makeTexture(id));
        ASSERT_FALSE(want.empty());
        for (int take = 0; take < 3; ++take) {
            SCOPED_TRACE("take " + std::to_string(take));
            expectSameChain(TexturePrefetch::take(id), want);
        }
    }
    const auto want = TextureSynth::mipChain(AssetCatalogue::makeTexture(TextureId::Checker));
    expectSameChain(early, want);
    expectSameChain(TexturePrefetch::take(TextureId::Checker), want);
}

TEST(TexturesUsedBy, AScenesRenderersNameItsTexturesEachOnceWithPlainWhite) {
    struct Case {
        std::vector<std::vector<std::string>> renderers; // each renderer's materials' textures
        std::vector<TextureId> want;
    };
    const Case cases[] = {
        {{}, {TextureId::White}},
        // A material without a texture, and a name the catalogue lacks, both draw plain white.
        {{{""}, {"no-such-texture"}}, {TextureId::White}},
        {{{"bay"}, {"grass", "bay"}, {"bay"}},
         {TextureId::White, TextureId::Bay, TextureId::Grass}},
        // Hidden objects count too: the garage's other cars are shown later from the same scene.
        {{{"water"}, {"checker"}}, {TextureId::White, TextureId::Water, TextureId::Checker}},
    };
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        RecordingHostServices services;
        MemoryPreferenceStore prefs;
        Engine engine(services, prefs);
        engine.build([&] {
            for (std::size_t i = 0; i < cases[c].renderers.size(); ++i) {
                GameObject& o = engine.createObject("Thing" + std::to_string(i));
                auto& r = o.addComponent<MeshRenderer>(MeshFactory::box(), Material{});
                r.materials.clear();
                for (const std::string& texture : cases[c].renderers[i]) {
                    Material m;
                    m.texture = texture;
                    r.materials.push_back(m);
                }
                o.setActive(i % 2 == 0);
            }
        });
        EXPECT_EQ(TexturePrefetch::usedBy(engine), cases[c].want);
    }
}

} // namespace
} // namespace pb::test
