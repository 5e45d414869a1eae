// AssetCatalogue: every built-in asset name the content may use: textures that materials
// name, sprites that UI images name, sound clips that audio sources play; each with its id
// and what makes it: the texture's recipe in TextureSynth, the number of the UI renderer's
// icon routine that draws the sprite, the ClipSynth function of the clip. A static table, read
// by the renderer and the texture prefetch (which take ids, not strings) and by the tests over
// the names the scene builders use.
#pragma once

#include "engine/assets/AssetIds.h"
#include "engine/assets/TextureImage.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace pb {

class AudioClip;

class AssetCatalogue {
  public:
    // One row of the catalogue: `id` is the kind's enumeration value; `generator` says in a
    // few words what makes the asset.
    struct Entry {
        AssetKind kind;
        std::string_view name;
        int id;
        std::string_view generator;
    };

    // Every row, textures first, then sprites, then clips; within a kind in id order.
    static const std::vector<Entry>& entries();
    static bool has(AssetKind kind, std::string_view name);
    // The id of `name` within `kind`, or nothing for a name the catalogue does not hold.
    static std::optional<int> id(AssetKind kind, std::string_view name);
    static std::optional<TextureId> texture(std::string_view name);
    static std::optional<SpriteId> sprite(std::string_view name);
    static std::optional<ClipId> clip(std::string_view name);
    static std::string_view name(TextureId id);
    static std::string_view name(SpriteId id);
    static std::string_view name(ClipId id);
    // "texture", "sprite" or "clip", for messages.
    static std::string_view kindName(AssetKind kind);

    // The generators, by id.
    static TextureImage makeTexture(TextureId id);
    // The UI renderer's icon routine that draws the sprite (1 and up).
    static int iconRoutine(SpriteId id);
    // The clip, made once and shared.
    static std::shared_ptr<const AudioClip> makeClip(ClipId id);
};

} // namespace pb
