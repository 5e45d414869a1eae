// TextureSynth: the built-in texture images that materials name, generated on the CPU so no
// image files ship. Textures are RGBA and get multiplied by the material colour; the bay is a
// white outline on transparent texels so its markings take the colour the game gives them.
// Pure and headless: the desktop's texture prefetch makes them for the GL texture cache, and
// tests check the images without a GPU. AssetCatalogue names the recipes.
#pragma once

#include "engine/assets/AssetIds.h"
#include "engine/assets/TextureImage.h"

#include <vector>

namespace pb {

class TextureSynth {
  public:
    // The image of texture `id`.
    static TextureImage make(TextureId id);
    // The mip chain of `image`: the image itself, then each level half the size of the one
    // before (each texel the mean of the 2x2 it covers), down to 1x1. Made on the CPU so the
    // GL driver does not have to build a mipmap shader at the first upload.
    static std::vector<TextureImage> mipChain(const TextureImage& image);
};

} // namespace pb
