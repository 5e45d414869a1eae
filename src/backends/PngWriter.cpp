#include "backends/PngWriter.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace pb {
namespace {

void append(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// Writes all of `bytes` to `path`; returns 0 or the errno of the first step that failed.
// `opened` tells whether the file was opened (and so truncated) at all.
int writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, bool& opened) {
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    opened = f != nullptr;
    if (!f)
        return errno ? errno : EIO;
    int failure = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        failure = errno ? errno : EIO;
    // Buffered bytes only meet the disk here: a full disk often shows up at flush or close.
    if (std::fflush(f) != 0 && !failure)
        failure = errno ? errno : EIO;
    if (std::fclose(f) != 0 && !failure)
        failure = errno ? errno : EIO;
    struct stat st {};
    if (!failure && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_size) != bytes.size())
        failure = EIO;
    return failure;
}

} // namespace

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
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(append, &png, width, height, 4, opaque.data(), width * 4) ||
        png.empty()) {
        error = "could not encode the screenshot for " + path;
        return false;
    }
    bool opened = false;
    if (const int failure = writeFile(path, png, opened)) {
        error = "could not write " + path + ": " + std::strerror(failure);
        struct stat st {};
        if (opened && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            std::remove(path.c_str()); // a cut-off PNG must not pass for a screenshot
        return false;
    }
    return true;
}

} // namespace pb
