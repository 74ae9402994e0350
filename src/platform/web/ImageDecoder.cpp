// Picture decoding with SDL2_image. Only SDL's memory surfaces are used: no video subsystem, no
// display, so it works the same in headless runs.
#include "platform/web/ImageDecoder.h"

#include <cstring>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

namespace fh {

namespace {

// The caller must have checked that at + 3 lies inside the view. Each byte passes through uint8_t
// first, because a plain char may be signed and a byte of 0x80 or more would then spread its sign
// over the higher bits.
std::uint32_t bigEndian32(std::string_view b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

int bigEndian16(std::string_view b, std::size_t at) {
    return (std::uint8_t(b[at]) << 8) | std::uint8_t(b[at + 1]);
}

PictureHeader pngHeader(std::string_view b, std::string& error) {
    // Signature, then the IHDR chunk: length 13, "IHDR", width, height. A whole file ends with IEND.
    if (b.size() < 33 || b.substr(12, 4) != "IHDR") {
        error = "a PNG without its header";
        return {};
    }
    // Only the last 64 bytes are searched, so the letters turning up earlier in the data do not
    // count as the end: a 1000-byte file is searched from 936, one under 64 bytes from its start.
    if (b.find("IEND", b.size() >= 64 ? b.size() - 64 : 0) == std::string_view::npos) {
        error = "a truncated PNG (no end chunk)";
        return {};
    }
    // The width follows 8 signature bytes, 4 of chunk length and 4 of chunk type, so it starts at
    // 16 and the height at 20. The 33-byte minimum above keeps both reads in range.
    const std::uint32_t w = bigEndian32(b, 16), h = bigEndian32(b, 20);
    // The upper bound keeps the casts to int below from turning negative and slipping under the
    // caller's maximum size.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) {
        error = "a PNG of " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
        return {};
    }
    return {PictureHeader::Format::Png, static_cast<int>(w), static_cast<int>(h)};
}

PictureHeader jpegHeader(std::string_view b, std::string& error) {
    // A whole JPEG ends with the end-of-image marker (a few padding bytes may follow it).
    const std::size_t tail = b.size() >= 32 ? b.size() - 32 : 0;
    if (b.find("\xff\xd9", tail) == std::string_view::npos) {
        error = "a truncated JPEG (no end marker)";
        return {};
    }
    // Walk the marker segments up to the frame header, which holds the size.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (std::uint8_t(b[at]) != 0xff) break;
        const std::uint8_t marker = std::uint8_t(b[at + 1]);
        // Moves on by one byte only, since the second 0xff may itself be the lead byte of the real
        // marker.
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        // The length counts its own two bytes but not the two of the marker. A segment at 2 with
        // length 16 therefore puts the next marker at 20.
        const int length = bigEndian16(b, at + 2);
        // Frame headers use 0xc0 to 0xcf, except for three codes in that range: 0xc4 (Huffman
        // tables), 0xc8 (reserved) and 0xcc (arithmetic coding settings).
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // Marker, length and a precision byte come before the height at + 5 and the width at +
            // 7, so nine bytes must be there.
            if (at + 9 > b.size()) break;
            const int h = bigEndian16(b, at + 5), w = bigEndian16(b, at + 7);
            if (w == 0 || h == 0) {
                error = "a JPEG of " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
                return {};
            }
            return {PictureHeader::Format::Jpeg, w, h};
        }
        if (length < 2) break;
        at += 2 + static_cast<std::size_t>(length);
    }
    error = "a JPEG without a frame header";
    return {};
}

}  // namespace

PictureHeader readPictureHeader(std::string_view b, std::string& error) {
    if (b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return pngHeader(b, error);
    if (b.size() >= 3 && b.substr(0, 3) == "\xff\xd8\xff") return jpegHeader(b, error);
    error = "not a PNG or JPEG picture";
    return {};
}

namespace {

// A texture whose pixels are held against a budget until it is let go.
struct BudgetedTexture {
    Texture texture;
    std::shared_ptr<MemoryBudget> budget;
    std::size_t bytes = 0;
    // The budget pointer is empty when no budget was given or the take was refused, so only bytes
    // really taken are given back.
    ~BudgetedTexture() {
        if (budget) budget->giveBack(bytes);
    }
};

}  // namespace

std::shared_ptr<const Texture> decodePicture(std::string_view bytes, int maxWidth, int maxHeight,
                                             std::string& error,
                                             const std::shared_ptr<MemoryBudget>& budget) {
    const PictureHeader header = readPictureHeader(bytes, error);
    if (header.format == PictureHeader::Format::None) return nullptr;
    if (header.width > maxWidth || header.height > maxHeight) {
        error = "a picture of " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                " pixels, more than " + std::to_string(maxWidth) + "x" + std::to_string(maxHeight);
        return nullptr;
    }
    // Taken before the decoder allocates anything, so pictures that would not fit are never decoded.
    auto held = std::make_shared<BudgetedTexture>();
    // Four bytes a pixel, multiplied as size_t: 4096 x 4096 comes to 64 MiB.
    held->bytes = static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height) * 4;
    if (budget) {
        if (!budget->take(held->bytes)) {
            error = "its " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                    " pixels (" + std::to_string(held->bytes >> 20) +
                    " MiB) do not fit: " + budget->refusal();
            return nullptr;
        }
        // Set only once the take succeeded. From here on, each early return destroys `held`, which
        // gives the bytes back.
        held->budget = budget;
    }
    // SDL reads straight from the caller's bytes without copying them. The 1 passed to the loader
    // below makes it close `rw` even when loading fails, so it is not closed here.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    // The type the header names, so no other loader ever looks at outside bytes.
    SDL_Surface* loaded =
        IMG_LoadTyped_RW(rw, 1, header.format == PictureHeader::Format::Png ? "PNG" : "JPG");
    if (!loaded) {
        error = std::string("cannot be decoded: ") + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // R,G,B,A bytes
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("cannot be converted: ") + SDL_GetError();
        return nullptr;
    }
    std::shared_ptr<Texture> out;
    // The budget was charged for the header's size, so pixels of another size would not match what
    // is held.
    if (rgba->w != header.width || rgba->h != header.height) {
        error = "decoded at a size other than its header's";
    } else {
        // Points at the texture but shares ownership of the whole BudgetedTexture, so the last
        // holder to let go also returns the bytes to the budget.
        out = std::shared_ptr<Texture>(held, &held->texture);
        out->width = rgba->w;
        out->height = rgba->h;
        out->pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
        SDL_LockSurface(rgba);
        // Copied row by row because the surface's pitch may include padding after w * 4 bytes,
        // while the texture's rows are packed tight.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(
                out->pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return out;
}

// `thread_` is the last member declared, so the mutex, queue and counters exist before run()
// touches them.
ImageDecoder::ImageDecoder(std::function<void()> wake) : wake_(std::move(wake)), thread_([this] { run(); }) {}

ImageDecoder::~ImageDecoder() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the worker cannot miss it between testing its condition and
        // going to sleep.
        stop_ = true;
        jobs_.clear();
    }
    cv_.notify_all();
    // A decode under way still stores its result and calls `wake_` before the join returns, so
    // whatever `wake_` uses must outlive this destructor.
    thread_.join();
}

std::uint64_t ImageDecoder::submit(std::string bytes, int maxWidth, int maxHeight,
                                   std::shared_ptr<MemoryBudget> budget) {
    std::uint64_t id;
    {
        std::lock_guard lock(mutex_);
        // Numbers start at 1, so the 0 of a default Result matches no job.
        id = nextJob_++;
        jobs_.push_back({id, std::move(bytes), maxWidth, maxHeight, std::move(budget)});
    }
    cv_.notify_one();
    return id;
}

std::vector<ImageDecoder::Result> ImageDecoder::takeResults() {
    std::lock_guard lock(mutex_);
    return std::exchange(results_, {});
}

std::size_t ImageDecoder::busy() const {
    std::lock_guard lock(mutex_);
    // A job moves from the queue to `working_` under one lock, so it is never missed in between.
    return jobs_.size() + working_;
}

void ImageDecoder::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The condition is tested before sleeping, so a job submitted while the worker was
            // busy is found without another notify.
            cv_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (stop_) {
                SDL_TLSCleanup();  // SDL's per-thread error text, which it frees only for its own threads
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++working_;
        }
        Result r;
        r.job = job.id;
        // Runs without the lock, so submit() and takeResults() do not wait for a decode.
        r.texture = decodePicture(job.bytes, job.maxWidth, job.maxHeight, r.error, job.budget);
        job = Job{};  // its bytes go before the next job's decode
        {
            std::lock_guard lock(mutex_);
            --working_;
            results_.push_back(std::move(r));
        }
        // Called after the lock is released and the result stored, so the callback may itself call
        // takeResults().
        if (wake_) wake_();
    }
}

}  // namespace fh
