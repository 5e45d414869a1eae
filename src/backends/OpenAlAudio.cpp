#include "backends/OpenAlAudio.h"

#include "engine/core/Engine.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/efx.h>) // the browser's OpenAL has no effects extension
#include <AL/efx.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pb {

OpenAlAudio::OpenAlAudio(std::function<void(const std::string&)> log) : log_(std::move(log)) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (log_)
            log_("audio: no audio device could be opened, running silent");
        return;
    }
#ifdef ALC_MAX_AUXILIARY_SENDS
    // OpenAL Soft sets up state for every send of each of its 256 voices (two sends unless
    // asked): the game uses no effects, and without sends the context is 0.8 MB smaller.
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#else
    const ALCint attributes[] = {0};
#endif
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        if (log_)
            log_("audio: the audio device could not be set up, running silent");
        return;
    }
    device_ = device;
    context_ = context;
    if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER))
        deviceName_ = name;
    alDistanceModel(AL_NONE); // the game's sounds are not placed in space
}

OpenAlAudio::~OpenAlAudio() {
    if (!context_)
        return;
    for (auto& [key, v] : voices_) {
        alSourceStop(v.al);
        alDeleteSources(1, &v.al);
    }
    for (auto& [key, b] : buffers_)
        alDeleteBuffers(1, &b.al);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned OpenAlAudio::sourceName(const AudioSource& source) const {
    auto it = voices_.find(&source);
    return it == voices_.end() || !it->second.source ? 0 : it->second.al;
}

unsigned OpenAlAudio::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end() && !it->second.clip.expired())
        return it->second.al;
    if (it != buffers_.end()) {
        alDeleteBuffers(1, &it->second.al);
        buffers_.erase(it);
    }
    std::vector<std::int16_t> pcm;
    {
        const std::vector<float>& samples = clip->samples();
        pcm.resize(samples.size());
        for (std::size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<std::int16_t>(
                std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    if (pcm.empty())
        pcm.push_back(0);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip->sampleRate > 0 ? clip->sampleRate : 44100);
    buffers_[clip.get()] = {clip, buffer};
    // OpenAL holds the clip now, in half the bytes: a synthesised clip's float samples (the
    // music loops are a megabyte each) would only sit in memory beside it.
    clip->releaseSamples();
    return buffer;
}

void OpenAlAudio::sync(Voice& v, AudioSource& s) {
    const bool audible = s.isActiveAndEnabled();
    alSourcef(v.al, AL_GAIN, audible ? s.effectiveGain() : 0.0f);
    alSourcef(v.al, AL_PITCH, std::clamp(std::isnan(s.pitch) ? 1.0f : s.pitch, 0.05f, 4.0f));
    alSourcei(v.al, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);

    ALint state = AL_STOPPED;
    alGetSourcei(v.al, AL_SOURCE_STATE, &state);
    if (s.playSerial() != v.playSerial && s.isPlaying()) {
        // A new play(): restart from the beginning, with the clip it has now.
        v.playSerial = s.playSerial();
        alSourceStop(v.al);
        if (!s.clip) {
            s.finished();
            v.started = false;
            return;
        }
        if (v.clip != s.clip.get()) {
            alSourcei(v.al, AL_BUFFER, 0);
            alSourcei(v.al, AL_BUFFER, static_cast<ALint>(bufferFor(s.clip)));
            v.clip = s.clip.get();
        }
        alSourceRewind(v.al);
        alSourcePlay(v.al);
        v.started = true;
        return;
    }
    v.playSerial = s.playSerial();
    if (!s.isPlaying() && v.started) {
        alSourceStop(v.al);
        v.started = false;
    } else if (s.isPlaying() && v.started && state == AL_STOPPED) {
        v.started = false;
        s.finished();
    }
}

void OpenAlAudio::update(Engine& engine) {
    if (!context_)
        return;
    // Inactive and disabled sources too: sync() silences them but keeps their playback state.
    for (AudioSource* s : engine.registry<AudioSource>().all()) {
        auto it = voices_.find(s);
        if (it != voices_.end() && !it->second.source) {
            // A new source at the address of a destroyed one.
            alSourceStop(it->second.al);
            alDeleteSources(1, &it->second.al);
            voices_.erase(it);
            it = voices_.end();
        }
        if (it == voices_.end()) {
            if (!s->isPlaying() && s->playSerial() == 0)
                continue; // never played: no OpenAL source yet
            Voice v;
            v.source.reset(s);
            alGenSources(1, &v.al);
            if (alGetError() != AL_NO_ERROR)
                continue;
            it = voices_.emplace(s, v).first;
        }
        sync(it->second, *s);
    }
    // Sources whose object is gone stop with it.
    for (auto it = voices_.begin(); it != voices_.end();) {
        AudioSource* s = it->second.source.get();
        if (!s || s->gameObject().pendingDestroy()) {
            alSourceStop(it->second.al);
            alDeleteSources(1, &it->second.al);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace pb
