// The web layer in a browser page, on emscripten's fetch (the browser's own request machinery): the
// same calls, caps and failure texts as the desktop's libcurl form. The browser follows redirects
// and checks certificates itself; pictures decode on the main thread when their answer is in (a page
// has no second thread), after the same header check.
#include <emscripten/em_js.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "platform/core/App.h"
#include "platform/web/ImageDecoder.h"
#include "platform/web/WebClient.h"

namespace fh {

namespace {

// emscripten_fetch_close frees the fetch but, in this emscripten, only forgets its XMLHttpRequest:
// a request still loading goes on and its later progress and load handlers write into the freed
// fetch and hand it to onSuccess, which reads its user data from memory the game has reused. An
// answer refused part-way (over the cap, nobody waiting) is stopped here first; abort() fires its
// events at once and no handler of the request runs after it. Newer emscriptens keep requests in a
// handle table and abort them on close themselves.
EM_JS(void, fh_abort_fetch, (unsigned id), {
    var xhrs = Fetch.xhrs;
    var xhr = typeof xhrs.get == 'function' ? (xhrs.has(id) ? xhrs.get(id) : null) : xhrs[id - 1];
    if (xhr && xhr.readyState > 0 && xhr.readyState < 4) xhr.abort();
});

// What the browser's callbacks leave for the next step; they run between frames, on the main thread.
struct Transfer {
    emscripten_fetch_t* fetch = nullptr;
    WebRequest* request = nullptr;
    bool ended = false;
    bool capHit = false;
    std::string error;
    long status = 0;
    std::string body;
};

std::string capText(std::size_t maxBytes) {
    return "the answer is larger than " + std::to_string(maxBytes) + " bytes";
}

void onProgress(emscripten_fetch_t* f) {
    auto* t = static_cast<Transfer*>(f->userData);
    if (!t || t->ended) return;
    const std::size_t cap = t->request->limits().maxBytes;
    // A declared length over the cap is refused at once; an undeclared one when the bytes pass it.
    if (f->totalBytes > cap || f->dataOffset + f->numBytes > cap) {
        t->capHit = true;
        t->ended = true;
    }
}

void onSuccess(emscripten_fetch_t* f) {
    auto* t = static_cast<Transfer*>(f->userData);
    if (!t || t->ended) return;
    t->ended = true;
    t->status = f->status;
    if (f->numBytes > t->request->limits().maxBytes)
        t->capHit = true;
    else
        t->body.assign(f->data, static_cast<std::size_t>(f->numBytes));
}

void onError(emscripten_fetch_t* f) {
    auto* t = static_cast<Transfer*>(f->userData);
    if (!t || t->ended) return;
    t->ended = true;
    t->status = f->status;
    // The browser tells a page nothing about why a request failed without a status.
    t->error = f->status ? "HTTP error " + std::to_string(f->status)
                         : std::string("the request failed (") +
                               (f->statusText[0] ? f->statusText : "no answer") + ")";
}

}  // namespace

WebClient& WebClient::of(App& app) {
    if (auto* c = app.findService<WebClient>()) return *c;
    // A page cannot hold a frame for the network: its answers come between frames.
    return install(app, {});
}

WebClient::WebClient(WebClientOptions options) : options_(std::move(options)) {}

WebClient::~WebClient() {
    abandonAll();
}

std::size_t WebClient::onBody(char*, std::size_t, std::size_t, void*) {
    return 0;  // the browser hands the body over whole
}

void* WebClient::openTransfer(WebRequest& r, const std::string& url, const WebLimits& limits) {
    auto* t = new Transfer;
    t->request = &r;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(std::clamp(limits.totalTimeout, 0.001, 3600.0) * 1000);
    attr.userData = t;
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    attr.onprogress = onProgress;
    t->fetch = emscripten_fetch(&attr, url.c_str());
    if (!t->fetch) {
        delete t;
        return nullptr;
    }
    return t;
}

void WebClient::closeTransfer(void* transfer) {
    auto* t = static_cast<Transfer*>(transfer);
    // Its callbacks must not come after this: the request is stopped before the fetch is freed.
    t->fetch->userData = nullptr;
    if (t->fetch->readyState != 4) fh_abort_fetch(t->fetch->id);
    emscripten_fetch_close(t->fetch);
    delete t;
}

void WebClient::completeTransfers() {
    for (auto& r : active_) {
        auto* t = static_cast<Transfer*>(r->transfer_);
        if (!t || !t->ended || r->done_) continue;
        r->responseCode_ = t->status;
        std::string error;
        if (t->capHit)
            error = capText(r->limits_.maxBytes);
        else if (!t->error.empty())
            error = t->error;
        else if (t->status < 200 || t->status >= 300)
            error = "HTTP error " + std::to_string(t->status);
        std::string body = std::move(t->body);
        detach(*r);
        if (!error.empty()) {
            r->finish(error);
        } else if (r->kind_ == WebRequest::Kind::Texture) {
            std::string why;
            r->texture_ =
                decodePicture(body, r->limits_.maxWidth, r->limits_.maxHeight, why, r->limits_.budget);
            r->finish(why);
        } else {
            r->body_ = std::move(body);
            r->finish("");
        }
    }
}

void WebClient::collectDecodes() {}

bool WebClient::holdsFrames() const {
    return false;
}

void WebClient::settle() {}

}  // namespace fh
