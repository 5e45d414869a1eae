// OpenAlAudio: plays the engine's AudioSource components through OpenAL Soft. Each frame it
// mirrors every source: gain = AudioSource::effectiveGain() (volume x group level, 0 muted),
// pitch, looping; a new playSerial() restarts the clip, stop() stops it, and a non-looping clip
// that has ended is reported with finished(). When no audio device opens it runs silent and
// says so once in the log. Created by DesktopRunner and the audio tests.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/LiveRef.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pb {

class Engine;

class OpenAlAudio {
  public:
    explicit OpenAlAudio(std::function<void(const std::string&)> log);
    ~OpenAlAudio();
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    bool hasDevice() const { return context_ != nullptr; }
    // Brings OpenAL in line with the engine's sources; call once per frame.
    void update(Engine& engine);
    // The OpenAL source name playing `source`, 0 when it has none (tests read it back).
    unsigned sourceName(const AudioSource& source) const;
    std::string deviceName() const { return deviceName_; }

  private:
    struct Voice {
        LiveRef<AudioSource> source;
        unsigned al = 0;
        unsigned playSerial = 0;
        bool started = false;
        const AudioClip* clip = nullptr;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned al = 0;
    };

    unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
    void sync(Voice& voice, AudioSource& source);

    std::function<void(const std::string&)> log_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::string deviceName_;
    std::map<const AudioSource*, Voice> voices_;
    std::map<const AudioClip*, Buffer> buffers_;
};

} // namespace pb
