// BoundedFile: reads a whole file the game was pointed at (a script, the font, the keys file, a
// content file) safely: only a plain file is read, never a named pipe, a device or a folder
// (which could block for ever or never end), and only up to a size limit, so no file can stall
// the start or exhaust memory. The open never blocks. What went wrong comes back as a reason
// without the path ("is a folder, not a file", "is larger than 8 MiB (9437184 bytes)"), for the
// caller to name the file its own way. Used by every reader of such a file.
#pragma once

#include <cstddef>
#include <string>

namespace pb {

class BoundedFile {
  public:
    enum class Problem {
        None,       // read in full
        Missing,    // nothing at the path
        NotAFile,   // a folder, a named pipe, a device, a socket, a link to nothing
        TooLarge,   // more than the limit
        Unreadable, // the system refused it (permissions, an input/output error)
    };

    // Reads the file at `path` into `bytes` when it is a plain file of at most `maxBytes`;
    // otherwise leaves `bytes` empty and says why in `why`.
    static Problem read(const std::string& path, std::size_t maxBytes, std::string& bytes,
                        std::string& why);
    // What the path is when it is there but no plain file ("is a folder, not a file"); empty for
    // a plain file and for nothing at all.
    static std::string notAFile(const std::string& path);
    // A limit as messages name it: "8 MiB", "16 KiB", "100 bytes".
    static std::string sizeName(std::size_t bytes);
};

} // namespace pb
