#include "engine/assets/TextureSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace pb {
namespace {

float hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise that tiles every `period` cells.
float valueNoise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto h = [&](int i, int j) {
        return hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const float a = h(x0, y0), b = h(x0 + 1, y0), c = h(x0, y0 + 1), d = h(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float fractal(float u, float v, int seed) {
    float sum = 0.0f, amp = 0.5f;
    int period = 8;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amp * valueNoise(u * static_cast<float>(period), v * static_cast<float>(period),
                                period, seed + octave);
        amp *= 0.5f;
        period *= 2;
    }
    return sum; // about 0..1
}

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

TextureImage paint(int size, bool cutout,
                   const std::function<void(float u, float v, float out[4])>& fn) {
    TextureImage img;
    img.width = img.height = size;
    img.cutout = cutout;
    img.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float c[4] = {1, 1, 1, 1};
            fn((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
               (static_cast<float>(y) + 0.5f) / static_cast<float>(size), c);
            std::uint8_t* p = img.at(x, y);
            for (int i = 0; i < 4; ++i)
                p[i] = byte(c[i]);
        }
    return img;
}

void grey(float out[4], float g) {
    out[0] = out[1] = out[2] = g;
    out[3] = 1.0f;
}

TextureImage white() {
    return paint(4, false, [](float, float, float c[4]) { grey(c, 1.0f); });
}

// The outline of a bay: both sides and the far end; the entry side stays open.
TextureImage bay() {
    return paint(256, true, [](float u, float v, float c[4]) {
        const float w = 0.06f;
        const bool line = u < w || u > 1.0f - w || v > 1.0f - w;
        grey(c, 1.0f);
        c[3] = line ? 1.0f : 0.0f;
    });
}

// The outline of a bay in dashes: the same lines as the solid outline, broken every few texels,
// so a bay with part of the car outside reads differently from one with the car fully in.
TextureImage bayDashed() {
    return paint(256, true, [](float u, float v, float c[4]) {
        const float w = 0.06f;
        const bool sides = (u < w || u > 1.0f - w) && std::fmod(v * 6.0f, 1.0f) < 0.6f;
        const bool end = v > 1.0f - w && std::fmod(u * 4.0f, 1.0f) < 0.6f;
        grey(c, 1.0f);
        c[3] = sides || end ? 1.0f : 0.0f;
    });
}

// Diagonal stripes across the tile, two per tile so they join up when tiled.
TextureImage bayHatch() {
    return paint(128, false, [](float u, float v, float c[4]) {
        const bool on = std::fmod((u + v) * 2.0f, 1.0f) < 0.42f;
        grey(c, 1.0f);
        c[3] = on ? 1.0f : 0.0f;
    });
}

// A see-through even fill with solid lines down both sides: the same along v, so scrolling it
// changes nothing on screen.
TextureImage bayFill() {
    return paint(128, false, [](float u, float, float c[4]) {
        const bool side = u < 0.1f || u > 0.9f;
        grey(c, 1.0f);
        c[3] = side ? 1.0f : 0.55f;
    });
}

// A road arrow pointing to v = 0, as the chevrons do: a wide head near v = 0, a shaft behind.
TextureImage entranceArrow() {
    return paint(128, false, [](float u, float v, float c[4]) {
        const float x = std::abs(u - 0.5f);
        const bool head = v > 0.04f && v <= 0.45f && x < (v - 0.04f) * 1.1f;
        const bool shaft = x < 0.12f && v > 0.4f && v < 0.96f;
        grey(c, 1.0f);
        c[3] = shaft || head ? 1.0f : 0.0f;
    });
}

// One chevron per tile, its point towards v = 0 (`along`, the chevrons) or u = 0 (the
// arrows); tiled and scrolled, they flow the way they point. Blended rather than cut out, so
// that seen far off at a low angle they fade instead of breaking up.
TextureImage chevrons(bool along) {
    return paint(128, false, [along](float u, float v, float c[4]) {
        const float a = along ? v : u, b = along ? u : v;
        const float arm = 0.2f + 0.9f * std::abs(b - 0.5f);
        const bool on = std::abs(b - 0.5f) < 0.42f && std::abs(a - arm) < 0.14f;
        grey(c, 1.0f);
        c[3] = on ? 1.0f : 0.0f;
    });
}

// A parking sign: a white P on a blue square with a white border.
TextureImage parkingSign() {
    return paint(128, false, [](float u, float v, float c[4]) {
        // Texture rows run top to bottom on a sign's face, so the P is drawn turned over.
        const float x = 0.5f - u, y = 0.5f - v;
        const bool border = std::max(std::abs(x), std::abs(y)) > 0.43f;
        const bool stem = x > -0.2f && x < -0.07f && y > -0.3f && y < 0.3f;
        const float bx = x + 0.02f, by = y + 0.12f; // the bowl's centre, upper half
        const float r = std::sqrt(bx * bx * 0.9f + by * by);
        const bool bowl = bx > -0.09f && r > 0.09f && r < 0.2f;
        const bool white = border || stem || bowl;
        c[0] = white ? 1.0f : 0.1f;
        c[1] = white ? 1.0f : 0.35f;
        c[2] = white ? 1.0f : 0.8f;
        c[3] = 1.0f;
    });
}

// Asphalt with edge lines and a dashed centre line; v runs along the road.
TextureImage road() {
    return paint(256, false, [](float u, float v, float c[4]) {
        float g = 0.30f + 0.06f * (fractal(u, v, 3) - 0.5f);
        const bool edge = (u > 0.04f && u < 0.065f) || (u > 0.935f && u < 0.96f);
        const bool centre = std::abs(u - 0.5f) < 0.012f && std::fmod(v, 0.5f) < 0.3f;
        if (edge || centre)
            g = 0.92f;
        grey(c, g);
    });
}

TextureImage asphalt() {
    return paint(256, false, [](float u, float v, float c[4]) {
        const float n = fractal(u, v, 7);
        const float speck = hash(static_cast<int>(u * 256), static_cast<int>(v * 256), 9);
        grey(c, 0.30f + 0.08f * (n - 0.5f) + (speck > 0.97f ? 0.06f : 0.0f));
    });
}

TextureImage grass() {
    return paint(256, false, [](float u, float v, float c[4]) {
        const float n = fractal(u, v, 11);
        const float blade = hash(static_cast<int>(u * 256), static_cast<int>(v * 256), 5);
        const float k = 0.85f + 0.3f * (n - 0.5f) + 0.08f * (blade - 0.5f);
        c[0] = 0.36f * k;
        c[1] = 0.62f * k;
        c[2] = 0.25f * k;
        c[3] = 1.0f;
    });
}

TextureImage checker() {
    return paint(64, false, [](float u, float v, float c[4]) {
        const bool odd = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2 != 0;
        grey(c, odd ? 0.15f : 0.95f);
    });
}

// Large slabs with thin joints.
TextureImage concrete() {
    return paint(256, false, [](float u, float v, float c[4]) {
        const float fu = std::fmod(u * 2.0f, 1.0f), fv = std::fmod(v * 2.0f, 1.0f);
        const bool joint = fu < 0.015f || fv < 0.015f;
        grey(c, joint ? 0.55f : 0.78f + 0.05f * (fractal(u, v, 13) - 0.5f));
    });
}

// Diagonal hazard stripes, yellow and near black.
TextureImage stripes() {
    return paint(128, false, [](float u, float v, float c[4]) {
        const bool yellow = std::fmod(u + v, 0.25f) < 0.125f;
        c[0] = yellow ? 0.98f : 0.12f;
        c[1] = yellow ? 0.78f : 0.12f;
        c[2] = yellow ? 0.10f : 0.12f;
        c[3] = 1.0f;
    });
}

// Deep water: dark blue-green with pale ripple crests that wander over a noise field; it
// tiles, so a scrolled surface seems to move.
TextureImage water() {
    return paint(128, false, [](float u, float v, float c[4]) {
        constexpr float kTwoPi = 6.2831853f;
        const float warp = fractal(u, v, 29) - 0.5f;
        const float wave = std::sin(kTwoPi * (3.0f * v + 1.0f * u + 1.5f * warp));
        const float crest = std::pow(std::max(0.0f, wave), 8.0f);
        const float depth = 0.85f + 0.3f * (fractal(u, v, 31) - 0.5f);
        c[0] = (0.05f + 0.55f * crest) * depth;
        c[1] = (0.20f + 0.55f * crest) * depth;
        c[2] = (0.36f + 0.50f * crest) * depth;
        c[3] = 1.0f;
    });
}

} // namespace

TextureImage TextureSynth::make(TextureId id) {
    switch (id) {
    case TextureId::White:
    case TextureId::Count:
        break;
    case TextureId::Bay:
        return bay();
    case TextureId::Chevrons:
        return chevrons(true);
    case TextureId::Arrows:
        return chevrons(false);
    case TextureId::Parking:
        return parkingSign();
    case TextureId::Road:
        return road();
    case TextureId::Asphalt:
        return asphalt();
    case TextureId::Grass:
        return grass();
    case TextureId::Checker:
        return checker();
    case TextureId::Concrete:
        return concrete();
    case TextureId::Stripes:
        return stripes();
    case TextureId::BayDashed:
        return bayDashed();
    case TextureId::BayHatch:
        return bayHatch();
    case TextureId::BayFill:
        return bayFill();
    case TextureId::Entrance:
        return entranceArrow();
    case TextureId::Water:
        return water();
    }
    return white();
}

std::vector<TextureImage> TextureSynth::mipChain(const TextureImage& image) {
    std::vector<TextureImage> levels{image};
    while (levels.back().width > 1 || levels.back().height > 1) {
        const TextureImage& big = levels.back();
        TextureImage small;
        small.width = std::max(1, big.width / 2);
        small.height = std::max(1, big.height / 2);
        small.cutout = big.cutout;
        small.rgba.resize(static_cast<std::size_t>(small.width) * small.height * 4);
        for (int y = 0; y < small.height; ++y)
            for (int x = 0; x < small.width; ++x)
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) {
                            const int bx = std::min(big.width - 1, 2 * x + dx);
                            const int by = std::min(big.height - 1, 2 * y + dy);
                            sum +=
                                big.rgba[(static_cast<std::size_t>(by) * big.width + bx) * 4 + c];
                        }
                    small.rgba[(static_cast<std::size_t>(y) * small.width + x) * 4 + c] =
                        static_cast<std::uint8_t>((sum + 2) / 4);
                }
        levels.push_back(std::move(small));
    }
    return levels;
}

} // namespace pb
