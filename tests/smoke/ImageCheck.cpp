// Checks that a screenshot shows a picture: it loads, and it is neither blank nor one colour.
// Usage: fh_image_check FILE.png   (exit 0 when it passes, 1 when it does not, 2 when unreadable)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <map>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fh_image_check FILE.png\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "fh_image_check: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 2;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!s || s->w == 0 || s->h == 0) {
        std::fprintf(stderr, "fh_image_check: %s has no pixels\n", argv[1]);
        return 1;
    }
    // Colours counted at 5 bits a channel, so noise in the last bits does not count as detail.
    std::map<unsigned, long> counts;
    long dark = 0;
    const long total = static_cast<long>(s->w) * s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<long>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const unsigned char* p = row + x * 3;
            ++counts[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
            if (p[0] < 8 && p[1] < 8 && p[2] < 8) ++dark;
        }
    }
    long largest = 0;
    for (auto& [c, n] : counts)
        if (n > largest) largest = n;
    const double share = double(largest) / double(total);
    std::printf("%s: %dx%d, %zu colours, the commonest covers %.1f%%, black %.1f%%\n", argv[1], s->w, s->h,
                counts.size(), share * 100, 100.0 * dark / total);
    SDL_FreeSurface(s);
    bool ok = counts.size() >= 16 && share < 0.9 && dark < total * 0.9;
    if (!ok) std::printf("fh_image_check: %s looks blank or of one colour\n", argv[1]);
    return ok ? 0 : 1;
}
