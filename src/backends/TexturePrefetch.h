// TexturePrefetch: makes the procedural texture images, each with its mip chain, on worker
// threads from the moment the desktop runner starts, while the window opens and the first scene
// is built, so the renderer finds them ready when it first draws. A name asked for that was not
// started (or an unknown one) is made on the spot. Started by DesktopRunner; read by
// GlTextureCache.
#pragma once

#include "backends/ProceduralTexture.h"

#include <optional>
#include <string>
#include <vector>

namespace pb {

class TexturePrefetch {
  public:
    // Launches one task per name of ProceduralTexture::names(); a second call does nothing.
    static void start();
    // The mip chain of `name` (level 0 first), or nothing for an unknown name. Waits for a task
    // still running.
    static std::optional<std::vector<TextureImage>> take(const std::string& name);
};

} // namespace pb
