#include "backends/TexturePrefetch.h"

#include "backends/BackgroundLaunch.h"

#include <future>
#include <map>
#include <mutex>

namespace pb {
namespace {

using Chain = std::optional<std::vector<TextureImage>>;

Chain makeChain(const std::string& name) {
    auto image = ProceduralTexture::make(name);
    if (!image)
        return std::nullopt;
    return ProceduralTexture::mipChain(*image);
}

struct Tasks {
    std::mutex mutex;
    std::map<std::string, std::shared_future<Chain>> byName;
};

Tasks& tasks() {
    static Tasks t;
    return t;
}

} // namespace

void TexturePrefetch::start() {
    Tasks& t = tasks();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (const std::string& name : ProceduralTexture::names())
        if (!t.byName.count(name))
            t.byName[name] = std::async(kBackgroundLaunch, makeChain, name).share();
}

std::optional<std::vector<TextureImage>> TexturePrefetch::take(const std::string& name) {
    std::shared_future<Chain> task;
    {
        Tasks& t = tasks();
        std::lock_guard<std::mutex> lock(t.mutex);
        auto it = t.byName.find(name);
        if (it != t.byName.end())
            task = it->second;
    }
    return task.valid() ? task.get() : makeChain(name);
}

} // namespace pb
