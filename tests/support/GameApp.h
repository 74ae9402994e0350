// The whole game registered on an app that reads the shipped content, for tests that play its real
// scenes. Header only: a test that includes it links the scenes.
#pragma once

#include <memory>

#include "platform/core/App.h"
#include "scenes/GameRegistration.h"

namespace fh::test {

inline std::unique_ptr<App> makeGameApp() {
    AppConfig config;
    config.contentDir = FH_CONTENT_DIR;
    auto app = std::make_unique<App>(config);
    registerGame(*app);
    return app;
}

}  // namespace fh::test
