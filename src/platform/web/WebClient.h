// The web layer: non-blocking GET requests over libcurl's multi interface, advanced once per frame at
// the frame's web step. The game starts a request and polls it from a routine; nothing here waits on
// the network inside a frame.
//
// What every request gets: http and https only; redirects followed only to https, at most 3; TLS peer
// and host verified; a connect and a total timeout; the body cut in the write callback at its cap
// (and a picture refused past its pixel cap before it is decoded). Pictures decode on the decoder's
// thread.
//
// Headless runs meet the network on the virtual clock: at its web step a frame does not go on while
// a request (or its picture's decode) is in flight and younger than `settleSeconds` of real time. So
// an answer from a reachable service lands in the same frame on every run, and every wait the game
// counts (a request's maximum wait, a delayed download) is game time, not machine speed. A request
// that outlives the bound stops holding frames: the game's own timeouts then run on game time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/WebRequest.h"

namespace fh {

class App;
class ImageDecoder;

struct WebClientOptions {
    // Virtual clock only (0 in a window): how long, in real seconds, a young request holds frames.
    double settleSeconds = 0;
    // A CA bundle trusted instead of the system's store (local test services); empty: the system's.
    std::string caFile;
};

class WebClient {
public:
    static constexpr double kHeadlessSettleSeconds = 2.0;
    // The sheet's answers: 1 MiB. Pictures: 8 MiB and 4096 x 4096 pixels.
    static WebLimits sheetLimits(double totalTimeout = 30);
    static WebLimits imageLimits();

    // The app's client, made on first use (settling on a virtual clock) and hooked into the web step.
    static WebClient& of(App& app);
    // Makes the app's client with these options (before anything else uses it).
    static WebClient& install(App& app, WebClientOptions options);

    explicit WebClient(WebClientOptions options = {});
    // Drops every request in flight (they end as aborted) without waiting on the network.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Main thread. An address that is not http or https comes back done and refused.
    std::shared_ptr<WebRequest> getText(const std::string& url, const WebLimits& limits = sheetLimits());
    std::shared_ptr<WebRequest> getTexture(const std::string& url, const WebLimits& limits = imageLimits());

    // Main thread, once per frame: moves the transfers on, finishes what ended, picks up decoded
    // pictures, drops requests nobody holds any more; then, on a virtual clock, settles (see above).
    void advance();

    std::size_t inFlight() const { return active_.size(); }
    // Real seconds of the longest advance so far, not counting the settling wait of a virtual clock:
    // what the web layer costs a frame.
    double longestAdvance() const { return longestAdvance_; }

private:
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user);
    std::shared_ptr<WebRequest> start(const std::string& url, WebRequest::Kind kind, const WebLimits& limits);
    // The platform's transfer for a request that passed the address check; null when none could start.
    void* openTransfer(WebRequest& r, const std::string& url, const WebLimits& limits);
    // Stops the platform's transfer (a request still in flight is aborted) and frees it.
    void closeTransfer(void* transfer);
    // Ends every request in flight as aborted and lets go of its transfer.
    void abandonAll();
    void step();
    void settle();
    void completeTransfers();
    void collectDecodes();
    void detach(WebRequest& r);
    bool holdsFrames() const;

    WebClientOptions options_;
    void* multi_ = nullptr;
    std::vector<std::shared_ptr<WebRequest>> active_;              // in start order
    std::vector<std::pair<std::uint64_t, WebRequest*>> decoding_;  // owned by active_
    std::unique_ptr<ImageDecoder> decoder_;
    double longestAdvance_ = 0;
};

}  // namespace fh
