#include "backends/TexturePrefetch.h"

#include "backends/BackgroundLaunch.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TextureSynth.h"

#include <array>
#include <future>
#include <mutex>

namespace pb {
namespace {

using Chain = std::vector<TextureImage>;

Chain makeChain(TextureId id) {
    return TextureSynth::mipChain(AssetCatalogue::makeTexture(id));
}

struct Tasks {
    std::mutex mutex;
    std::array<std::shared_future<Chain>, static_cast<std::size_t>(TextureId::Count)> byId;
};

Tasks& tasks() {
    static Tasks t;
    return t;
}

} // namespace

void TexturePrefetch::start() {
    Tasks& t = tasks();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (std::size_t i = 0; i < t.byId.size(); ++i)
        if (!t.byId[i].valid())
            t.byId[i] = std::async(kBackgroundLaunch, makeChain, static_cast<TextureId>(i)).share();
}

std::vector<TextureImage> TexturePrefetch::take(TextureId id) {
    std::shared_future<Chain> task;
    {
        Tasks& t = tasks();
        std::lock_guard<std::mutex> lock(t.mutex);
        task = t.byId[static_cast<std::size_t>(id)];
    }
    return task.valid() ? task.get() : makeChain(id);
}

} // namespace pb
