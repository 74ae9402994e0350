// One GET request of the web layer, as the game sees it: polled once per frame by the routine that
// waits for it. Main thread only; the web client fills it in while it advances the frame's requests.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/visual/Texture.h"
#include "platform/web/MemoryBudget.h"

namespace fh {

// What a request may take: the body is cut (and the request refused) past `maxBytes`, a picture past
// `maxWidth` x `maxHeight`; the timeouts are real seconds. With a `budget`, a decoded picture's pixels
// are held against it for as long as the picture is kept, shared with every picture of the same
// budget: a picture that does not fit is refused before it is decoded.
struct WebLimits {
    std::size_t maxBytes = 1 << 20;
    int maxWidth = 0;  // pictures only
    int maxHeight = 0;
    double connectTimeout = 10;
    double totalTimeout = 30;
    std::shared_ptr<MemoryBudget> budget;
};

class WebRequest {
public:
    enum class Kind { Text, Texture };

    WebRequest(std::string url, Kind kind, WebLimits limits);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    Kind kind() const { return kind_; }
    const WebLimits& limits() const { return limits_; }

    // Finished: answered, failed, refused or aborted. Nothing changes after that.
    bool done() const { return done_; }
    // Why it failed; empty when it succeeded.
    const std::string& error() const { return error_; }
    // The answer's body (text requests; a picture's bytes are dropped once decoded).
    const std::string& text() const { return body_; }
    // The decoded picture of a successful texture request.
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    long responseCode() const { return responseCode_; }
    // Real seconds since it started, frozen when it is done.
    double elapsed() const;

    // Gives the request up: it is done at once with `reason` as its error; a transfer in flight stops
    // at the web client's next step. No effect on a finished request.
    void abort(const std::string& reason);

private:
    friend class WebClient;
    void finish(std::string error);

    std::string url_;
    Kind kind_;
    WebLimits limits_;
    bool done_ = false;
    bool decoding_ = false;  // the transfer is over, the picture is with the decoder
    bool capHit_ = false;    // the write callback refused the body
    std::string error_;
    std::string body_;
    std::shared_ptr<const Texture> texture_;
    long responseCode_ = 0;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point ended_{};
    void* transfer_ = nullptr;  // the client's transfer handle while it is in flight
};

}  // namespace fh
