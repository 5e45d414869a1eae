// PngWriter: writes RGBA pixel rows (top first) as a PNG file through stb_image_write. The file
// is encoded in memory and written with every step checked (write, flush, close, the size on
// disk), so a full disk or a vanished folder is reported instead of leaving an empty or cut-off
// file behind. Used for screenshots by DesktopRunner and by the render tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pb {

class PngWriter {
  public:
    // Returns false and sets `error` (naming the path and the system's reason) when the file
    // cannot be written completely or the size is wrong. A partly written regular file is
    // removed.
    static bool write(const std::string& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba, std::string& error);
};

} // namespace pb
