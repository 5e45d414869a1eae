// TexturePrefetch: makes the catalogue's texture images, each with its mip chain, on worker
// threads, so the renderer finds them ready when it first draws. The first scene's own textures
// are started as soon as it is built, while the window opens; the rest only once the first
// scene is left (the next one's build begins), so they neither compete with its first frame for
// the processor nor wait in memory while it shows. A texture asked for that was not started, or
// was taken before, is made on the spot. Started by FirstSceneBuild and LaterScenesWarmUp; read
// by GlTextureCache.
#pragma once

#include "engine/assets/AssetIds.h"
#include "engine/assets/TextureImage.h"

#include <span>
#include <vector>

namespace pb {

class Engine;

class TexturePrefetch {
  public:
    // Launches one task per texture of the catalogue not started before.
    static void start();
    // Launches the tasks of `ids` not started before.
    static void start(std::span<const TextureId> ids);
    // The textures the engine's mesh renderers name (the plain white one always), each once.
    static std::vector<TextureId> usedBy(Engine& engine);
    // The mip chain of texture `id` (level 0 first). Waits for a task still running. The
    // prefetched chain is handed over once; a later take of the same id makes it anew.
    static std::vector<TextureImage> take(TextureId id);
};

} // namespace pb
