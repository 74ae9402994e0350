// The request handle.
#include "platform/web/WebRequest.h"

namespace fh {

WebRequest::WebRequest(std::string url, Kind kind, WebLimits limits)
    : url_(std::move(url)), kind_(kind), limits_(limits) {}

double WebRequest::elapsed() const {
    const auto end = done_ ? ended_ : std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - started_).count();
}

void WebRequest::abort(const std::string& reason) {
    if (done_) return;
    // An empty reason is replaced because an empty error would read as success.
    finish(reason.empty() ? std::string("aborted") : reason);
}

void WebRequest::finish(std::string error) {
    // The first outcome stands: a late answer cannot overwrite an abort.
    if (done_) return;
    done_ = true;
    decoding_ = false;
    ended_ = std::chrono::steady_clock::now();
    error_ = std::move(error);
    // A failed request exposes no partial body or picture.
    if (!error_.empty()) {
        body_.clear();
        texture_.reset();
    }
}

}  // namespace fh
