// Each layer is periodic noise over the whole square (so its edges meet) with a few sharper marks on
// top: streaks for grass blades, specks for pebbles, small oval leaves for the litter.
#include "platform/render/GroundTexture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ValueNoise.h"

namespace fh {

namespace {

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Adds `mark(dx, dy)` (0 outside it) around (cx, cy) on a wrapping square, keeping the larger value.
template <class Mark>
void stamp(std::vector<float>& layer, int size, float cx, float cy, int reach, Mark mark) {
    const int x0 = static_cast<int>(std::floor(cx)), y0 = static_cast<int>(std::floor(cy));
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const float v = mark(static_cast<float>(x0 + dx) - cx, static_cast<float>(y0 + dy) - cy);
            if (v <= 0) continue;
            const int x = ((x0 + dx) % size + size) % size, y = ((y0 + dy) % size + size) % size;
            float& t = layer[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                             static_cast<std::size_t>(x)];
            t = std::max(t, v);
        }
}

}  // namespace

std::vector<std::uint8_t> groundDetailTexture(int size) {
    const std::size_t n = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    std::vector<float> grass(n), dirt(n), litter(n, 0.f);
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / s, v = static_cast<float>(y) / s;
            const std::size_t i =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x);
            // Tufts a few texels across over a slower patchiness; blades are stamped on below.
            const float patches = fractalNoise(u * 4, v * 4, 11, 3, 4);
            const float tufts = valueNoise(u * s / 6, v * s / 6, 12, std::max(size / 6, 1));
            grass[i] = 0.1f + 0.45f * patches + 0.3f * tufts;
            dirt[i] = 0.3f + 0.5f * fractalNoise(u * 8, v * 8, 21, 4, 8) + 0.2f * latticeValue(x, y, 22);
        }
    // Grass blades: bright streaks of several lengths, leaning this way and that.
    const int blades = size * size / 14;
    for (int k = 0; k < blades; ++k) {
        const float cx = latticeValue(k, 1, 31) * s, cy = latticeValue(k, 2, 31) * s;
        const float lean = (latticeValue(k, 3, 31) - 0.5f) * 1.2f,
                    bright = 0.5f + 0.5f * latticeValue(k, 4, 31);
        const float length = 2.5f + 3.5f * latticeValue(k, 5, 31);
        stamp(grass, size, cx, cy, 6, [&](float dx, float dy) {
            const float across = dx - lean * dy;
            return std::abs(across) < 0.75f && std::abs(dy) < length
                       ? bright * (1 - 0.6f * std::abs(dy) / length)
                       : 0.f;
        });
    }
    // Pebbles: small round specks in the dirt.
    for (int k = 0; k < size * size / 180; ++k) {
        const float cx = latticeValue(k, 1, 41) * s, cy = latticeValue(k, 2, 41) * s;
        const float r = 0.8f + 1.4f * latticeValue(k, 3, 41), bright = 0.7f + 0.3f * latticeValue(k, 4, 41);
        stamp(dirt, size, cx, cy, 3,
              [&](float dx, float dy) { return dx * dx + dy * dy < r * r ? bright : 0.f; });
    }
    // Leaves: ovals of several sizes and shades at every angle, overlapping; bare earth between.
    for (int k = 0; k < size * size / 40; ++k) {
        const float cx = latticeValue(k, 1, 51) * s, cy = latticeValue(k, 2, 51) * s;
        const float a = latticeValue(k, 3, 51) * 3.14159f, len = 1.5f + 2.5f * latticeValue(k, 4, 51);
        const float shade = 0.35f + 0.65f * latticeValue(k, 5, 51);
        const float ca = std::cos(a), sa = std::sin(a);
        stamp(litter, size, cx, cy, 5, [&](float dx, float dy) {
            const float p = (dx * ca + dy * sa) / len, q = (dy * ca - dx * sa) / (len * 0.45f);
            const float d = p * p + q * q;
            return d < 1 ? shade * (0.85f + 0.15f * (1 - d)) : 0.f;
        });
    }
    std::vector<std::uint8_t> out(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
        out[i * 4] = byte(grass[i]);
        out[i * 4 + 1] = byte(dirt[i]);
        out[i * 4 + 2] = byte(litter[i] > 0 ? litter[i] : 0.12f + 0.1f * dirt[i]);
        out[i * 4 + 3] = 255;
    }
    return out;
}

}  // namespace fh
