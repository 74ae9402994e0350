// Turns downloaded PNG and JPEG bytes into pixels on a thread of its own, so that no frame waits for
// a decode. The header is read first: anything that is not a whole PNG or JPEG, or that declares more
// pixels than allowed, is refused before a single pixel is allocated.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/visual/Texture.h"
#include "platform/web/MemoryBudget.h"

namespace fh {

struct PictureHeader {
    enum class Format { None, Png, Jpeg } format = Format::None;
    int width = 0;
    int height = 0;
};

// The format and size a PNG or JPEG declares, or Format::None with `error` set.
PictureHeader readPictureHeader(std::string_view bytes, std::string& error);
// Decodes in the calling thread: the whole check and decode that the worker runs. With a budget, the
// picture's pixels are taken from it before a pixel is allocated (refused when they do not fit) and
// given back when the last holder of the texture lets it go.
std::shared_ptr<const Texture> decodePicture(std::string_view bytes, int maxWidth, int maxHeight,
                                             std::string& error,
                                             const std::shared_ptr<MemoryBudget>& budget = nullptr);

class ImageDecoder {
public:
    struct Result {
        std::uint64_t job = 0;
        std::shared_ptr<const Texture> texture;
        std::string error;
    };

    // `wake` is called on the worker thread whenever a result is ready (the web client uses it to end
    // its wait early).
    explicit ImageDecoder(std::function<void()> wake = {});
    // Stops the worker after the decode it is on; queued jobs are dropped.
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Any thread. Returns the job's number.
    std::uint64_t submit(std::string bytes, int maxWidth, int maxHeight,
                         std::shared_ptr<MemoryBudget> budget = nullptr);
    // Any thread: the results finished since the last call, in the order they finished.
    std::vector<Result> takeResults();
    std::size_t busy() const;  // jobs queued or being decoded

private:
    struct Job {
        std::uint64_t id;
        std::string bytes;
        int maxWidth, maxHeight;
        std::shared_ptr<MemoryBudget> budget;
    };
    void run();

    std::function<void()> wake_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Job> jobs_;
    std::vector<Result> results_;
    std::uint64_t nextJob_ = 1;
    std::size_t working_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace fh
