// TexturePrefetch: makes the catalogue's texture images, each with its mip chain, on worker
// threads from the moment the desktop runner starts, while the window opens and the first scene
// is built, so the renderer finds them ready when it first draws. A texture asked for that was
// not started is made on the spot. Started by DesktopRunner; read by GlTextureCache.
#pragma once

#include "engine/assets/AssetIds.h"
#include "engine/assets/TextureImage.h"

#include <vector>

namespace pb {

class TexturePrefetch {
  public:
    // Launches one task per texture of the catalogue; a second call does nothing.
    static void start();
    // The mip chain of texture `id` (level 0 first). Waits for a task still running.
    static std::vector<TextureImage> take(TextureId id);
};

} // namespace pb
