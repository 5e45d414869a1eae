#include "backends/PngWriter.h"

#include <stb/stb_image_write.h>

namespace pb {

bool PngWriter::write(const std::string& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba, std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "screenshot has no pixels";
        return false;
    }
    // Store opaque pixels: the back buffer's alpha is not meant to be seen.
    std::vector<std::uint8_t> opaque(rgba);
    for (std::size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4)) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

} // namespace pb
