// The asset catalogue: which names it holds for each kind and the ids they resolve to, that each
// row's id names it back, and that each clip's generator makes the clip the row names.
#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pb::test {
namespace {

struct NameCase {
    AssetKind kind;
    const char* name;
    std::optional<int> id; // nothing: not in the catalogue
};

TEST(AssetCatalogue, ResolvesKnownNamesToTheirIdsAndRefusesOthers) {
    const NameCase cases[] = {
        {AssetKind::Texture, "white", static_cast<int>(TextureId::White)},
        {AssetKind::Texture, "bay", static_cast<int>(TextureId::Bay)},
        {AssetKind::Texture, "stripes", static_cast<int>(TextureId::Stripes)},
        {AssetKind::Sprite, "star", static_cast<int>(SpriteId::Star)},
        {AssetKind::Sprite, "close", static_cast<int>(SpriteId::Close)},
        {AssetKind::Sprite, "paint", static_cast<int>(SpriteId::Paint)},
        {AssetKind::Sprite, "steering_wheel", static_cast<int>(SpriteId::SteeringWheel)},
        {AssetKind::Sprite, "camera", static_cast<int>(SpriteId::Camera)},
        {AssetKind::Clip, "click", static_cast<int>(ClipId::Click)},
        {AssetKind::Clip, "music_driving", static_cast<int>(ClipId::MusicDriving)},
        // Unknown: no such name, a near miss, another kind's name, the empty name.
        {AssetKind::Texture, "no-such-texture", std::nullopt},
        {AssetKind::Texture, "Bay", std::nullopt},
        {AssetKind::Texture, "bay ", std::nullopt},
        {AssetKind::Texture, "star", std::nullopt},
        {AssetKind::Texture, "", std::nullopt},
        {AssetKind::Sprite, "steering wheel", std::nullopt},
        {AssetKind::Sprite, "arrows", std::nullopt},
        {AssetKind::Sprite, "", std::nullopt},
        {AssetKind::Clip, "engine_loop", std::nullopt},
        {AssetKind::Clip, "grass", std::nullopt},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::string(AssetCatalogue::kindName(c.kind)) + " \"" + c.name + "\"");
        EXPECT_EQ(AssetCatalogue::id(c.kind, c.name), c.id);
        EXPECT_EQ(AssetCatalogue::has(c.kind, c.name), c.id.has_value());
    }
}

TEST(AssetCatalogue, EveryRowIsUniqueInItsKindAndItsIdNamesItBack) {
    std::set<std::pair<AssetKind, std::string_view>> seen;
    int counts[3] = {0, 0, 0};
    for (const AssetCatalogue::Entry& e : AssetCatalogue::entries()) {
        SCOPED_TRACE(std::string(e.name));
        EXPECT_TRUE(seen.insert({e.kind, e.name}).second) << "named twice";
        EXPECT_FALSE(e.generator.empty());
        EXPECT_EQ(AssetCatalogue::id(e.kind, e.name), e.id);
        EXPECT_EQ(e.id, counts[static_cast<int>(e.kind)]++) << "rows are in id order";
        switch (e.kind) {
        case AssetKind::Texture:
            EXPECT_EQ(AssetCatalogue::name(static_cast<TextureId>(e.id)), e.name);
            break;
        case AssetKind::Sprite:
            EXPECT_EQ(AssetCatalogue::name(static_cast<SpriteId>(e.id)), e.name);
            EXPECT_GT(AssetCatalogue::iconRoutine(static_cast<SpriteId>(e.id)), 0);
            break;
        case AssetKind::Clip:
            EXPECT_EQ(AssetCatalogue::name(static_cast<ClipId>(e.id)), e.name);
            break;
        }
    }
    EXPECT_EQ(counts[0], static_cast<int>(TextureId::Count));
    EXPECT_EQ(counts[1], static_cast<int>(SpriteId::Count));
    EXPECT_EQ(counts[2], static_cast<int>(ClipId::Count));
}

TEST(AssetCatalogue, EachClipIsMadeUnderTheNameItsRowGivesIt) {
    // An audio source reports the clip's own name; the content tests look that name up here.
    for (int i = 0; i < static_cast<int>(ClipId::Count); ++i) {
        const auto id = static_cast<ClipId>(i);
        const auto clip = AssetCatalogue::makeClip(id);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, AssetCatalogue::name(id));
        EXPECT_EQ(AssetCatalogue::makeClip(id), clip) << "made once and shared";
    }
}

} // namespace
} // namespace pb::test
