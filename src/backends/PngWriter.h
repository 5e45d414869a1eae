// PngWriter: writes RGBA pixel rows (top first) as a PNG file through stb_image_write. Used for
// screenshots by DesktopRunner and by the render tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pb {

class PngWriter {
  public:
    // Returns false and sets `error` when the file cannot be written or the size is wrong.
    static bool write(const std::string& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba, std::string& error);
};

} // namespace pb
