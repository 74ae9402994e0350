// The window run in a browser page: the desktop's renderers, input and audio on the page's canvas,
// with the frames driven by the page's frame callback, the preference store written through to the
// browser's persistent storage after each flush, and screenshots handed to the page.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/window/WindowBackend.h"

namespace fh {

class BrowserBackend : public WindowBackend {
public:
    BrowserBackend(App& app, WindowOptions options);
    ~BrowserBackend();

    bool open(std::string& error) override;
    // The page has no threads to run anything beside it: the canvas's context is made in open(), as
    // it always was.
    void prepare() override {}
    bool worthOverlapping() const override { return false; }
    // Hands the frames to the page and does not return (the page keeps the program's state alive).
    // When the app quits, `finished` runs and the page hears the exit code.
    int runFrames(App& app, const std::function<int()>& finished) override;
    // Writes the picture in the program's file system and offers it to the page.
    bool screenshot(const std::filesystem::path& path, std::string& error) override;

private:
    static void frameCallback(void* self);
    void frame();
    // After a frame whose store flush changed the data folder: copy it to the browser's storage.
    void persistIfChanged();
    // Asks the page to hold (or let go of) the screen's wake lock when the device's wish changes.
    void followScreenAwake();
    // The page's safe-area insets into the display, in window pixels, before each frame.
    void readSafeInsets();

    App& app_;
    std::function<int()> finished_;
    std::filesystem::path dataDir_;
    std::string lastState_;
    int persistHook_ = 0;
    bool screenAwake_ = false;
};

}  // namespace fh
