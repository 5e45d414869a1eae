#include "backends/TexturePrefetch.h"

#include "backends/BackgroundLaunch.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TextureSynth.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <future>
#include <mutex>

namespace pb {
namespace {

using Chain = std::vector<TextureImage>;
constexpr std::size_t kCount = static_cast<std::size_t>(TextureId::Count);

Chain makeChain(TextureId id) {
    return TextureSynth::mipChain(AssetCatalogue::makeTexture(id));
}

struct Tasks {
    std::mutex mutex;
    std::array<std::future<Chain>, kCount> byId;
    std::array<bool, kCount> started{}; // launched once, whether taken since or not
};

Tasks& tasks() {
    static Tasks t;
    return t;
}

} // namespace

void TexturePrefetch::start() {
    std::array<TextureId, kCount> all;
    for (std::size_t i = 0; i < kCount; ++i)
        all[i] = static_cast<TextureId>(i);
    start(all);
}

void TexturePrefetch::start(std::span<const TextureId> ids) {
    Tasks& t = tasks();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (const TextureId id : ids) {
        const auto i = static_cast<std::size_t>(id);
        if (i >= kCount || t.started[i])
            continue;
        t.started[i] = true;
        t.byId[i] = std::async(kBackgroundLaunch, makeChain, id);
    }
}

std::vector<TextureId> TexturePrefetch::usedBy(Engine& engine) {
    std::vector<TextureId> ids{TextureId::White}; // what a material without a texture draws with
    for (const MeshRenderer* r : engine.registry<MeshRenderer>().all())
        for (const Material& m : r->materials)
            if (const auto id =
                    m.texture.empty() ? std::nullopt : AssetCatalogue::texture(m.texture))
                if (std::find(ids.begin(), ids.end(), *id) == ids.end())
                    ids.push_back(*id);
    return ids;
}

std::vector<TextureImage> TexturePrefetch::take(TextureId id) {
    // The chain is moved out, not copied: the prefetched images are the caller's alone, so a
    // chain is held once while it is uploaded and not at all once the GL texture is made. A
    // texture taken before (by an earlier renderer) is made again.
    std::future<Chain> task;
    {
        Tasks& t = tasks();
        std::lock_guard<std::mutex> lock(t.mutex);
        task = std::move(t.byId[static_cast<std::size_t>(id)]);
    }
    return task.valid() ? task.get() : makeChain(id);
}

} // namespace pb
