// The web layer on libcurl's multi interface.
#include "platform/web/WebClient.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include <curl/curl.h>

#include "platform/core/App.h"
#include "platform/text/Passwords.h"
#include "platform/web/ImageDecoder.h"

namespace fh {

namespace {

// What curl needs per transfer besides the request itself.
struct Transfer {
    CURL* easy = nullptr;
    WebRequest* request = nullptr;
    char errors[CURL_ERROR_SIZE] = {};
    std::size_t stepBytes = 0;  // taken in this step
    bool paused = false;
    int requestsSent = 0;         // the first request and each redirect followed
    std::string refusedRedirect;  // why a redirect was not followed
};

// Called before each request of a transfer goes out: a redirect is an address from outside, held to
// the rule every outside address keeps (no password in any form), before anything is sent to it.
int beforeRequest(void* user, char*, char*, int, int) {
    auto* t = static_cast<Transfer*>(user);
    if (++t->requestsSent == 1) return CURL_PREREQFUNC_OK;
    char* url = nullptr;
    curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &url);
    const std::string where = passwordInAddress(url ? url : "");
    if (where.empty()) return CURL_PREREQFUNC_OK;
    t->refusedRedirect = "a redirect to an address holding a password in " + where + " was not followed";
    return CURL_PREREQFUNC_ABORT;
}

// What one transfer may hand over in one step: a fast server streaming a big body is spread over
// frames instead of costing one frame the whole copy.
constexpr std::size_t kStepBudget = 256 * 1024;

using Clock = std::chrono::steady_clock;

CURLM* multiOf(void* m) {
    return static_cast<CURLM*>(m);
}

// The floor of 1 ms keeps a zero or negative limit from reaching curl as 0, which it reads as "use
// the default" or "no timeout". So 0 gives 1, and 30 gives 30000.
long milliseconds(double seconds) {
    return static_cast<long>(std::clamp(seconds, 0.001, 3600.0) * 1000);
}

}  // namespace

// The cap holds here, whatever the answer declared: chunked bodies declare nothing, and curl's own
// size limit only sees a declared length.
std::size_t WebClient::onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    WebRequest& r = *t->request;
    const std::size_t n = size * count;
    // Tested before the chunk is counted, so a step may overshoot by one chunk: at 250 KiB a 16
    // KiB chunk is still taken, and the next one pauses. A paused chunk is neither counted nor
    // appended, because curl delivers it again.
    if (t->stepBytes >= kStepBudget) {
        t->paused = true;
        return CURL_WRITEFUNC_PAUSE;  // curl keeps these bytes and hands them over again on resume
    }
    t->stepBytes += n;
    // The inner min keeps the unsigned subtraction from wrapping. With a cap of 100 and 90 bytes
    // held, 10 more fit and 11 set the flag. Nothing of the refused chunk is appended.
    if (r.capHit_ || n > r.limits_.maxBytes - std::min(r.limits_.maxBytes, r.body_.size())) {
        r.capHit_ = true;
        return 0;  // curl ends the transfer with a write error
    }
    r.body_.append(data, n);
    return n;
}

WebClient& WebClient::of(App& app) {
    if (auto* c = app.findService<WebClient>()) return *c;
    WebClientOptions o;
    // Applies only when the client is made here; a client installed earlier is returned above with
    // its own options.
    if (app.time().isVirtual()) o.settleSeconds = kHeadlessSettleSeconds;
    return install(app, o);
}

WebClient::WebClient(WebClientOptions options) : options_(std::move(options)) {
    // curl's global setup belongs to the process, not to one client, so later clients skip it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    CURLM* multi = multiOf(multi_);
    // Runs on the decoder's thread. It captures the handle rather than `this`, and
    // curl_multi_wakeup may be called from another thread; it ends the poll in settle() early.
    decoder_ = std::make_unique<ImageDecoder>([multi] { curl_multi_wakeup(multi); });
}

WebClient::~WebClient() {
    decoder_.reset();  // its thread may wake the multi handle: stop it first
    abandonAll();
    curl_multi_cleanup(multiOf(multi_));
}

void* WebClient::openTransfer(WebRequest& r, const std::string& url, const WebLimits& limits) {
    CURL* e = curl_easy_init();
    if (!e) return nullptr;
    auto* t = new Transfer;
    t->easy = e;
    t->request = &r;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errors);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebClient::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &beforeRequest);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, t);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(limits.connectTimeout));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, milliseconds(limits.totalTimeout));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Dropping a transfer whose name lookup is still running must not wait for the lookup.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "ForestHunt");
    if (curl_multi_add_handle(multiOf(multi_), e) != CURLM_OK) {
        curl_easy_cleanup(e);
        delete t;
        return nullptr;
    }
    return t;
}

void WebClient::closeTransfer(void* transfer) {
    auto* t = static_cast<Transfer*>(transfer);
    curl_multi_remove_handle(multiOf(multi_), t->easy);
    curl_easy_cleanup(t->easy);
    delete t;
}

void WebClient::completeTransfers() {
    for (auto& r : active_)
        if (auto* t = static_cast<Transfer*>(r->transfer_)) {
            t->stepBytes = 0;
            if (t->paused) {
                t->paused = false;
                curl_easy_pause(t->easy, CURLPAUSE_CONT);
            }
        }
    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multiOf(multi_), &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        const CURLcode rc = m->data.result;
        CURL* easy = m->easy_handle;  // m dies with the handle's removal
        Transfer* t = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &t);
        WebRequest& r = *t->request;
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        r.responseCode_ = code;
        std::string error;
        if (!t->refusedRedirect.empty())
            error = t->refusedRedirect;
        else if (r.capHit_ || rc == CURLE_FILESIZE_EXCEEDED)
            error = "the answer is larger than " + std::to_string(r.limits_.maxBytes) + " bytes";
        else if (rc != CURLE_OK)
            error = t->errors[0] ? std::string(t->errors) : std::string(curl_easy_strerror(rc));
        else if (code < 200 || code >= 300)
            error = "HTTP error " + std::to_string(code);
        detach(r);
        if (!error.empty() || r.done_) {
            r.finish(error);
        } else if (r.kind_ == WebRequest::Kind::Texture) {
            r.decoding_ = true;
            const std::uint64_t job = decoder_->submit(std::move(r.body_), r.limits_.maxWidth,
                                                       r.limits_.maxHeight, r.limits_.budget);
            r.body_.clear();
            decoding_.emplace_back(job, &r);
        } else {
            r.finish("");
        }
    }
}

void WebClient::collectDecodes() {
    for (auto& result : decoder_->takeResults()) {
        auto it =
            std::find_if(decoding_.begin(), decoding_.end(), [&](auto& d) { return d.first == result.job; });
        // The request was given up while its picture was being decoded, and step() has already
        // removed its entry; the late result is dropped.
        if (it == decoding_.end()) continue;
        WebRequest& r = *it->second;
        if (!r.done_) {
            r.texture_ = std::move(result.texture);
            // An empty error means success; otherwise finish() also resets the texture just
            // stored.
            r.finish(result.error);
        }
        decoding_.erase(it);
    }
}

bool WebClient::holdsFrames() const {
    // Requests whose picture is still decoding count too, since they are not done. With
    // settleSeconds at 0 this is never true.
    for (auto& r : active_)
        if (!r->done_ && r->elapsed() < options_.settleSeconds) return true;
    return false;
}

void WebClient::settle() {
    while (holdsFrames()) {
        // Ends up as the time left to the oldest request still inside the bound, or 0 if one is
        // past it. With a bound of 2 s and ages of 1.5 s and 1.99 s, about 10 ms remain.
        double remaining = options_.settleSeconds;
        for (auto& r : active_)
            if (!r->done_)
                remaining = std::min(remaining, std::max(0.0, options_.settleSeconds - r->elapsed()));
        // At least 1 ms, so the loop does not spin on a zero wait; at most 50 ms, so step() runs
        // regularly even when no socket stirs.
        const int ms = static_cast<int>(std::clamp(remaining * 1000.0, 1.0, 50.0));
        curl_multi_poll(multiOf(multi_), nullptr, 0, ms, nullptr);
        // Started after the poll, so the wait itself stays out of longestAdvance_.
        const auto t0 = Clock::now();
        step();
        longestAdvance_ = std::max(longestAdvance_, std::chrono::duration<double>(Clock::now() - t0).count());
    }
}

}  // namespace fh
