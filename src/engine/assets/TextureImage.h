// TextureImage: an RGBA image of a built-in texture, rows from v = 0 upwards. Made by
// TextureSynth; uploaded by the GL texture cache and looked at by tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pb {

struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows from v = 0 upwards
    bool cutout = false;            // has fully transparent texels to discard

    std::uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

} // namespace pb
