// What the desktop's and the browser's web clients share: the caps every request is held to, so the
// two platforms cannot drift apart on them, and how the client joins the frame.
#include <memory>
#include <utility>

#include "platform/core/App.h"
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

}  // namespace fh
