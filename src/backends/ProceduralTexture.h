// ProceduralTexture: the built-in texture images that materials name ("bay", "road",
// "checker", "grass", "asphalt", "concrete", "stripes", "white"), generated on the CPU so no
// image files ship. Textures are RGBA and get multiplied by the material colour; "bay" is a
// white outline on transparent texels so its markings take the colour the game gives them.
// Used by GlTextureCache; pure, so tests can check the images without a GPU.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pb {

struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows from v = 0 upwards
    bool cutout = false;            // has fully transparent texels to discard

    std::uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

class ProceduralTexture {
  public:
    // The image for `name`, or nothing for an unknown name.
    static std::optional<TextureImage> make(const std::string& name);
    // Every name make() knows.
    static const std::vector<std::string>& names();
    // The mip chain of `image`: the image itself, then each level half the size of the one
    // before (each texel the mean of the 2x2 it covers), down to 1x1. Made on the CPU so the
    // GL driver does not have to build a mipmap shader at the first upload.
    static std::vector<TextureImage> mipChain(const TextureImage& image);
};

} // namespace pb
