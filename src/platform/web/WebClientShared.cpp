// What the desktop's and the browser's web clients share: the caps every request is held to, the
// address check, how a request is started, stepped and abandoned, and how the client joins the frame,
// so the two platforms cannot drift apart on them. Each platform brings its own transfer.
#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

#include "platform/core/App.h"
#include "platform/web/Url.h"
#include "platform/web/WebClient.h"

namespace fh {

WebLimits WebClient::sheetLimits(double totalTimeout) {
    WebLimits l;
    l.maxBytes = std::size_t(1) << 20;
    l.totalTimeout = totalTimeout;
    return l;
}

WebLimits WebClient::imageLimits() {
    WebLimits l;
    l.maxBytes = std::size_t(8) << 20;
    l.maxWidth = 4096;
    l.maxHeight = 4096;
    l.totalTimeout = 60;
    return l;
}

WebClient& WebClient::install(App& app, WebClientOptions options) {
    auto& client = app.setService(std::make_shared<WebClient>(std::move(options)));
    app.addStageHook(FrameStage::Web, [&client] { client.advance(); });
    return client;
}

std::shared_ptr<WebRequest> WebClient::getText(const std::string& url, const WebLimits& limits) {
    return start(url, WebRequest::Kind::Text, limits);
}

std::shared_ptr<WebRequest> WebClient::getTexture(const std::string& url, const WebLimits& limits) {
    return start(url, WebRequest::Kind::Texture, limits);
}

std::shared_ptr<WebRequest> WebClient::start(const std::string& url, WebRequest::Kind kind,
                                             const WebLimits& limits) {
    auto r = std::make_shared<WebRequest>(url, kind, limits);
    const std::string scheme = schemeOf(url);
    if (scheme != "http" && scheme != "https") {
        r->finish(url.empty() ? "no address" : "only http and https addresses are fetched");
        return r;
    }
    void* t = openTransfer(*r, url, limits);
    if (!t) {
        r->finish("cannot start a transfer");
        return r;
    }
    r->transfer_ = t;
    active_.push_back(r);
    return r;
}

void WebClient::detach(WebRequest& r) {
    if (!r.transfer_) return;
    closeTransfer(r.transfer_);
    r.transfer_ = nullptr;
}

void WebClient::abandonAll() {
    for (auto& r : active_) {
        r->finish("the game closed before the answer came");
        detach(*r);
    }
    active_.clear();
}

void WebClient::step() {
    // Given up by the game, or held by nobody but us: stop the transfer now.
    for (auto& r : active_) {
        if (!r->done_ && r.use_count() == 1) r->finish("nobody waits for it any more");
        if (r->done_) detach(*r);
    }
    completeTransfers();
    collectDecodes();
    std::erase_if(decoding_, [](auto& d) { return d.second->done_; });
    std::erase_if(active_, [](auto& r) { return r->done_; });
}

void WebClient::advance() {
    const auto t0 = std::chrono::steady_clock::now();
    step();
    longestAdvance_ = std::max(longestAdvance_,
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    // A page's client never settles: its answers come between frames.
    if (options_.settleSeconds > 0) settle();
}

}  // namespace fh
