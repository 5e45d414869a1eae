/*
 * Holds three constant tables, one per asset kind, and answers every lookup from them. Going from
 * name to id scans a table for the name; going from id to name, icon number or clip uses the id
 * directly as the row index, so row order must match the enumerations in AssetIds.h. entries()
 * flattens the three tables into one list on first use. Since the entries hold string views, the
 * text behind them must live as long as the list: literals for textures and clips, and a static
 * vector of strings for sprites.
 */
#include "engine/assets/AssetCatalogue.h"

#include "engine/assets/TextureSynth.h"
#include "engine/audio/ClipSynth.h"

#include <string>

namespace pb {
namespace {

// The recipe is descriptive text only: makeTexture works from the id, so editing a recipe here
// changes no pixels.
struct TextureRow {
    TextureId id;
    std::string_view name;
    std::string_view recipe;
};

// In TextureId order.
const TextureRow kTextures[] = {
    {TextureId::White, "white", "4x4 plain white"},
    {TextureId::Bay, "bay", "256x256 white outline open at v = 0, cut out"},
    {TextureId::Chevrons, "chevrons", "128x128 white chevron pointing to v = 0, blended"},
    {TextureId::Arrows, "arrows", "128x128 white chevron pointing to u = 0, blended"},
    {TextureId::Parking, "parking", "128x128 white P on a blue square with a white border"},
    {TextureId::Road, "road", "256x256 asphalt noise with edge lines and a dashed centre line"},
    {TextureId::Asphalt, "asphalt", "256x256 grey fractal noise with light specks"},
    {TextureId::Grass, "grass", "256x256 green fractal noise with blades"},
    {TextureId::Checker, "checker", "64x64 8x8 light and dark squares"},
    {TextureId::Concrete, "concrete", "256x256 2x2 light slabs with thin joints"},
    {TextureId::Stripes, "stripes", "128x128 diagonal yellow and near-black hazard stripes"},
    {TextureId::BayDashed, "bay_dashed", "256x256 dashed white outline open at v = 0, cut out"},
    {TextureId::BayHatch, "bay_hatch", "128x128 white diagonal stripes, blended"},
    {TextureId::BayFill, "bay_fill",
     "128x128 see-through white fill with solid side lines, blended"},
    {TextureId::Entrance, "entrance", "128x128 white arrow pointing to v = 0, blended"},
    {TextureId::Water, "water", "128x128 dark blue-green noise with pale wandering ripples"},
};
// Catches a row added or dropped without its id, since Count equals the number of ids before it.
// It compares sizes only: two swapped rows still compile, and name() would then return the wrong
// one.
static_assert(std::size(kTextures) == static_cast<std::size_t>(TextureId::Count));

struct SpriteRow {
    SpriteId id;
    std::string_view name;
    int icon; // the UI renderer's icon routine
};

// In SpriteId order. Two names may share one drawing ("cross" and "close", "settings" and
// "gear").
const SpriteRow kSprites[] = {
    {SpriteId::Star, "star", 1},
    {SpriteId::Arrow, "arrow", 2},
    {SpriteId::Play, "play", 3},
    {SpriteId::Pause, "pause", 4},
    {SpriteId::Check, "check", 5},
    {SpriteId::Cross, "cross", 6},
    {SpriteId::Close, "close", 6},
    {SpriteId::Coin, "coin", 7},
    {SpriteId::Lock, "lock", 8},
    {SpriteId::Marker, "marker", 9},
    {SpriteId::Car, "car", 10},
    {SpriteId::Home, "home", 11},
    {SpriteId::Settings, "settings", 12},
    {SpriteId::Gear, "gear", 12},
    {SpriteId::Left, "left", 13},
    {SpriteId::Right, "right", 14},
    {SpriteId::User, "user", 15},
    {SpriteId::Heart, "heart", 16},
    {SpriteId::Apps, "apps", 17},
    {SpriteId::Shield, "shield", 18},
    {SpriteId::Wheel, "wheel", 19},
    {SpriteId::Paint, "paint", 20},
    {SpriteId::SteeringWheel, "steering_wheel", 21},
    {SpriteId::Camera, "camera", 22},
};
static_assert(std::size(kSprites) == static_cast<std::size_t>(SpriteId::Count));

// `make` is called to produce the clip, while `synth` is just that function's name as text for the
// listing, so the two have to be changed together.
struct ClipRow {
    ClipId id;
    std::string_view name; // the name the made clip carries
    std::shared_ptr<const AudioClip> (*make)();
    std::string_view synth;
};

// In ClipId order.
const ClipRow kClips[] = {
    {ClipId::Click, "click", &ClipSynth::click, "ClipSynth::click"},
    {ClipId::Confirm, "confirm", &ClipSynth::confirmChime, "ClipSynth::confirmChime"},
    {ClipId::Stars, "stars", &ClipSynth::starChime, "ClipSynth::starChime"},
    {ClipId::Engine, "engine", &ClipSynth::engineLoop, "ClipSynth::engineLoop"},
    {ClipId::MusicMenu, "music_menu", &ClipSynth::menuMusic, "ClipSynth::menuMusic"},
    {ClipId::MusicDriving, "music_driving", &ClipSynth::drivingMusic, "ClipSynth::drivingMusic"},
    {ClipId::Thud, "thud", &ClipSynth::thud, "ClipSynth::thud"},
};
static_assert(std::size(kClips) == static_cast<std::size_t>(ClipId::Count));

// "icon routine N" for each sprite row, kept for the catalogue's lifetime.
const std::vector<std::string>& iconDrawings() {
    // Built once, on first use, and not changed afterwards. The entries keep views into these
    // strings, so adding to the vector later could move them and leave the views dangling.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (const SpriteRow& r : kSprites)
            out.push_back("UI renderer icon routine " + std::to_string(r.icon));
        return out;
    }();
    return all;
}

// A linear scan with an exact, case-sensitive comparison; if a name were listed twice, the first
// row would win. Id appears only in the return type and cannot be deduced, which is why callers
// spell it out.
template <typename Id, typename Row, std::size_t N>
std::optional<Id> find(const Row (&rows)[N], std::string_view name) {
    for (const Row& row : rows)
        if (row.name == name)
            return row.id;
    return std::nullopt;
}

} // namespace

const std::vector<AssetCatalogue::Entry>& AssetCatalogue::entries() {
    static const std::vector<Entry> all = [] {
        std::vector<Entry> out;
        for (const TextureRow& r : kTextures)
            out.push_back({AssetKind::Texture, r.name, static_cast<int>(r.id), r.recipe});
        // The sprite id also indexes iconDrawings(), which has one string per sprite row in the
        // same order: "close" is id 6 and gets the seventh string, "UI renderer icon routine 6".
        for (const SpriteRow& r : kSprites)
            out.push_back({AssetKind::Sprite, r.name, static_cast<int>(r.id),
                           iconDrawings()[static_cast<std::size_t>(r.id)]});
        for (const ClipRow& r : kClips)
            out.push_back({AssetKind::Clip, r.name, static_cast<int>(r.id), r.synth});
        return out;
    }();
    return all;
}

bool AssetCatalogue::has(AssetKind kind, std::string_view name) {
    return id(kind, name).has_value();
}

// Narrows the typed lookup for the kind to a plain int. Zero is a valid result, as "white" is
// texture 0 and "star" is sprite 0, so callers must test whether a value is present rather than
// whether it is nonzero. A name known only under another kind gives nothing.
std::optional<int> AssetCatalogue::id(AssetKind kind, std::string_view name) {
    switch (kind) {
    case AssetKind::Texture:
        if (const auto t = texture(name))
            return static_cast<int>(*t);
        break;
    case AssetKind::Sprite:
        if (const auto s = sprite(name))
            return static_cast<int>(*s);
        break;
    case AssetKind::Clip:
        if (const auto c = clip(name))
            return static_cast<int>(*c);
        break;
    }
    return std::nullopt;
}

std::optional<TextureId> AssetCatalogue::texture(std::string_view name) {
    return find<TextureId>(kTextures, name);
}

std::optional<SpriteId> AssetCatalogue::sprite(std::string_view name) {
    return find<SpriteId>(kSprites, name);
}

std::optional<ClipId> AssetCatalogue::clip(std::string_view name) {
    return find<ClipId>(kClips, name);
}

// The index is not range-checked here or in the other lookups by id: the id must be one of the
// real rows, never Count, which lies one past the end.
std::string_view AssetCatalogue::name(TextureId id) {
    return kTextures[static_cast<std::size_t>(id)].name;
}

std::string_view AssetCatalogue::name(SpriteId id) {
    return kSprites[static_cast<std::size_t>(id)].name;
}

std::string_view AssetCatalogue::name(ClipId id) {
    return kClips[static_cast<std::size_t>(id)].name;
}

std::string_view AssetCatalogue::kindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Texture:
        return "texture";
    case AssetKind::Sprite:
        return "sprite";
    // Leaves the switch for the shared return below, so each path returns a value; a kind outside
    // the enumeration would also read as "clip".
    case AssetKind::Clip:
        break;
    }
    return "clip";
}

// Paints a new image on each call, so a caller that needs it again should keep the result.
TextureImage AssetCatalogue::makeTexture(TextureId id) {
    return TextureSynth::make(id);
}

// Different ids can give the same number: Cross and Close both return 6.
int AssetCatalogue::iconRoutine(SpriteId id) {
    return kSprites[static_cast<std::size_t>(id)].icon;
}

// Calls the row's function every time and stores nothing here, so any sharing between calls comes
// from that function.
std::shared_ptr<const AudioClip> AssetCatalogue::makeClip(ClipId id) {
    return kClips[static_cast<std::size_t>(id)].make();
}

} // namespace pb
