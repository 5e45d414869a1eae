#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pb {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(ClipSynth::kSampleRate);

float midiToHz(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// A small deterministic noise source, so every run sounds the same.
class Noise {
  public:
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

  private:
    std::uint32_t state_ = 0x12345u;
};

// A buffer that notes are mixed into. For loops, whatever rings past the end is folded back
// onto the start so the loop joins without a click. It holds the clip's length and grows only
// as far as a note rings past it (at most kTailSeconds), so a short clip zeroes and scans a
// few thousand samples rather than seconds of silence.
class Track {
  public:
    static constexpr float kTailSeconds = 4.0f;

    explicit Track(float seconds)
        : length_(static_cast<std::size_t>(seconds * kRate)),
          capacity_(length_ + static_cast<std::size_t>(kTailSeconds * kRate)) {
        data_.assign(length_, 0.0f);
    }

    // Room for `count` samples from `first`, within the tail; how many of them fit.
    std::size_t reserve(std::size_t first, std::size_t count) {
        if (first >= capacity_)
            return 0;
        const std::size_t end = std::min(capacity_, first + count);
        if (end > data_.size())
            data_.resize(end, 0.0f);
        return end - first;
    }

    // Mixes a tone with an attack/decay envelope. `shape` 0 is a sine, 1 a soft triangle. The
    // sine turns a unit vector by a fixed angle a sample and the decay multiplies by a fixed
    // factor, in double precision, so no sample needs a sin, exp or fmod of its own.
    void tone(float start, float duration, float hz, float gain, float attack, int shape = 0,
              float decay = 0.0f) {
        const auto first = static_cast<std::size_t>(start * kRate);
        const auto count = static_cast<std::size_t>(duration * kRate);
        const double step = 2.0 * 3.14159265358979323846 * hz / kRate;
        const double cosStep = std::cos(step), sinStep = std::sin(step);
        double c = 1.0, s = 0.0; // cos and sin of the phase
        double phase = 0.0;      // in cycles, for the triangle
        const double cycles = static_cast<double>(hz) / kRate;
        const double fall = decay > 0.0f ? std::exp(-1.0 / (decay * kRate)) : 1.0;
        double fade = 1.0;
        const float attackSeconds = std::max(attack, 1e-4f);
        const std::size_t fits = reserve(first, count);
        for (std::size_t i = 0; i < fits; ++i) {
            const float t = static_cast<float>(i) / kRate;
            float env = std::min(1.0f, t / attackSeconds);
            env *= std::min(1.0f, (duration - t) / 0.02f);
            env *= static_cast<float>(fade);
            const float v = shape == 0 ? static_cast<float>(s)
                                       : 1.0f - 4.0f * std::abs(static_cast<float>(phase) - 0.5f);
            data_[first + i] += gain * env * v;
            const double nc = c * cosStep - s * sinStep;
            s = s * cosStep + c * sinStep;
            c = nc;
            phase += cycles;
            if (phase >= 1.0)
                phase -= 1.0;
            fade *= fall;
        }
    }

    void noiseHit(float start, float duration, float gain, float decay, Noise& noise,
                  float lowpass) {
        const auto first = static_cast<std::size_t>(start * kRate);
        const auto count = static_cast<std::size_t>(duration * kRate);
        float smooth = 0.0f;
        const double fall = std::exp(-1.0 / (decay * kRate));
        double fade = 1.0;
        const std::size_t fits = reserve(first, count);
        for (std::size_t i = 0; i < fits; ++i) {
            smooth += lowpass * (noise.next() - smooth);
            data_[first + i] += gain * static_cast<float>(fade) * smooth;
            fade *= fall;
        }
    }

    // A kick drum: a sine sweeping down quickly.
    void kick(float start, float gain) {
        const auto first = static_cast<std::size_t>(start * kRate);
        float phase = 0.0f;
        const std::size_t fits = reserve(first, static_cast<std::size_t>(0.25f * kRate));
        for (std::size_t i = 0; i < fits; ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float hz = 45.0f + 90.0f * std::exp(-t / 0.03f);
            phase += hz / kRate;
            data_[first + i] += gain * std::exp(-t / 0.08f) * std::sin(2.0f * kPi * phase);
        }
    }

    // A loop's length, known before a note is mixed.
    std::size_t length() const { return length_; }

    std::vector<float> finish(bool loop, float peak = 0.8f) {
        std::vector<float> out;
        if (loop) {
            out.assign(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(length_));
            for (std::size_t i = length_; i < data_.size(); ++i)
                out[i % length_] += data_[i];
        } else {
            std::size_t end = data_.size();
            while (end > length_ && std::abs(data_[end - 1]) < 1e-4f)
                --end;
            out.assign(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(end));
        }
        float maxAbs = 0.0f;
        for (float v : out)
            maxAbs = std::max(maxAbs, std::abs(v));
        if (maxAbs > 0.0f)
            for (float& v : out)
                v *= peak / maxAbs;
        return out;
    }

  private:
    std::size_t length_;
    std::size_t capacity_; // the length and the longest tail a note may ring into
    std::vector<float> data_;
};

struct Song {
    float bpm;
    int roots[4];       // one chord root per bar (MIDI note)
    bool minor[4];      // minor or major triad
    bool drums;         // kick and hats
    float arpeggioGain; // plucked eighth notes over the chord
};

float barSeconds(const Song& song) {
    return 4.0f * 60.0f / song.bpm;
}

std::vector<float> renderSong(const Song& song) {
    const float beat = 60.0f / song.bpm;
    const float bar = barSeconds(song);
    Track track(4.0f * bar);
    Noise noise;
    for (int b = 0; b < 4; ++b) {
        const float t0 = static_cast<float>(b) * bar;
        const int root = song.roots[b];
        const int third = root + (song.minor[b] ? 3 : 4);
        const int chord[3] = {root, third, root + 7};
        // Pad: a soft triangle chord held for the whole bar.
        for (int n : chord)
            track.tone(t0, bar, midiToHz(n), 0.08f, 0.25f, 1);
        // Bass on every beat (or every half beat when driving).
        const int steps = song.drums ? 8 : 4;
        for (int s = 0; s < steps; ++s)
            track.tone(t0 + static_cast<float>(s) * bar / static_cast<float>(steps),
                       bar / static_cast<float>(steps) * 0.9f, midiToHz(root - 24), 0.22f, 0.01f, 0,
                       0.25f);
        // Arpeggio: up and down the chord an octave higher, plucked.
        const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int s = 0; s < 8; ++s)
            track.tone(t0 + static_cast<float>(s) * beat / 2.0f, beat * 0.9f,
                       midiToHz(chord[pattern[s]] + 12), song.arpeggioGain, 0.005f, 0, 0.18f);
        if (song.drums)
            for (int s = 0; s < 8; ++s) {
                const float t = t0 + static_cast<float>(s) * beat / 2.0f;
                if (s % 2 == 0)
                    track.kick(t, 0.5f);
                track.noiseHit(t, 0.06f, s % 2 ? 0.12f : 0.06f, 0.02f, noise, 0.9f);
            }
    }
    return track.finish(true, 0.7f);
}

// Four bars of `song`, made when first played: a second or two of work at start-up otherwise.
std::shared_ptr<const AudioClip> songClip(const char* name, const Song& song) {
    const std::size_t length = Track(4.0f * barSeconds(song)).length();
    return std::make_shared<const AudioClip>(name, ClipSynth::kSampleRate, length,
                                             [song] { return renderSong(song); });
}

} // namespace

std::shared_ptr<const AudioClip> ClipSynth::click() {
    static const auto clip = [] {
        Track track(0.06f);
        Noise noise;
        track.tone(0.0f, 0.05f, 1800.0f, 0.6f, 0.001f, 0, 0.012f);
        track.noiseHit(0.0f, 0.02f, 0.3f, 0.004f, noise, 0.5f);
        return std::make_shared<const AudioClip>("click", kSampleRate, track.finish(false, 0.7f));
    }();
    return clip;
}

std::shared_ptr<const AudioClip> ClipSynth::confirmChime() {
    static const auto clip = [] {
        Track track(0.6f);
        track.tone(0.0f, 0.35f, midiToHz(76), 0.5f, 0.005f, 0, 0.15f); // E5
        track.tone(0.12f, 0.5f, midiToHz(83), 0.5f, 0.005f, 0, 0.22f); // B5
        track.tone(0.12f, 0.5f, midiToHz(88), 0.2f, 0.005f, 0, 0.18f); // E6 shimmer
        return std::make_shared<const AudioClip>("confirm", kSampleRate, track.finish(false));
    }();
    return clip;
}

std::shared_ptr<const AudioClip> ClipSynth::starChime() {
    static const auto clip = [] {
        Track track(1.0f);
        const int notes[4] = {79, 84, 88, 91}; // G5 C6 E6 G6
        for (int i = 0; i < 4; ++i) {
            track.tone(static_cast<float>(i) * 0.09f, 0.7f, midiToHz(notes[i]), 0.4f, 0.003f, 0,
                       0.25f);
            track.tone(static_cast<float>(i) * 0.09f, 0.5f, midiToHz(notes[i]) * 2.01f, 0.1f,
                       0.003f, 0, 0.12f);
        }
        return std::make_shared<const AudioClip>("stars", kSampleRate, track.finish(false));
    }();
    return clip;
}

std::shared_ptr<const AudioClip> ClipSynth::thud() {
    static const auto clip = [] {
        Track track(0.3f);
        Noise noise;
        // A dull knock: a low body that drops in pitch, a muffled crunch of noise on top.
        track.kick(0.0f, 0.9f);
        track.tone(0.0f, 0.18f, 70.0f, 0.35f, 0.002f, 0, 0.05f);
        track.noiseHit(0.0f, 0.12f, 0.45f, 0.025f, noise, 0.12f);
        return std::make_shared<const AudioClip>("thud", kSampleRate, track.finish(false, 0.9f));
    }();
    return clip;
}

std::shared_ptr<const AudioClip> ClipSynth::engineLoop() {
    static const auto clip = [] {
        // One second with whole cycles of every partial, so the loop joins cleanly.
        const std::size_t n = kSampleRate;
        return std::make_shared<const AudioClip>("engine", kSampleRate, n, [n] {
            std::vector<float> out(n);
            const float base = 56.0f; // even, so the half-rate rumble also has whole cycles
            for (std::size_t i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / kRate;
                // Firing pulses: a few harmonics with a slow wobble of their balance.
                const float wobble = 0.5f + 0.5f * std::sin(2.0f * kPi * 3.0f * t);
                float v = 0.0f;
                for (int h = 1; h <= 6; ++h)
                    v += std::sin(2.0f * kPi * base * static_cast<float>(h) * t) /
                         static_cast<float>(h) * (h % 2 ? 1.0f : 0.6f * wobble);
                v += 0.3f * std::sin(2.0f * kPi * base * 0.5f * t); // low rumble
                out[i] = 0.35f * v;
            }
            return out;
        });
    }();
    return clip;
}

std::shared_ptr<const AudioClip> ClipSynth::menuMusic() {
    static const auto clip = songClip(
        "music_menu", Song{96.0f, {60, 57, 53, 55}, {false, true, false, false}, false, 0.10f});
    return clip;
}

std::shared_ptr<const AudioClip> ClipSynth::drivingMusic() {
    static const auto clip = songClip(
        "music_driving", Song{124.0f, {57, 53, 60, 55}, {true, false, false, false}, true, 0.07f});
    return clip;
}

} // namespace pb
