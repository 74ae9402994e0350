// fh_sheet_service: the test sheet service as a program, for scripts and screenshots that need a
// service to point the game at.
//
//   fh_sheet_service [--password P] [--identifier ID] [--port-file FILE] [--pictures N]
//                    [--picture-size WxH]
//
// Serves /exec with one row for ID (default com.foresthunt.game): N promotion links (default 3) and N
// pictures of W x H pixels (default 320x180) it serves itself (/img/0.png ...), so a run can be shown
// what a sheet listing many big pictures costs. Writes its port to FILE (and standard output), then
// runs until it is sent SIGTERM or SIGINT.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "support/TestSheetService.h"

namespace {
volatile std::sig_atomic_t stop = 0;
void onSignal(int) {
    stop = 1;
}
}  // namespace

int main(int argc, char** argv) {
    std::string password = "secret", identifier = "com.foresthunt.game", portFile;
    int pictures = 3, width = 320, height = 180;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--pictures") {
            pictures = std::clamp(std::atoi(argv[i + 1]), 1, 1000);
        } else if (a == "--picture-size") {
            if (std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2 || width < 1 || height < 1 ||
                width > 16384 || height > 16384) {
                std::fprintf(stderr, "fh_sheet_service: --picture-size takes WxH, 1 to 16384 each\n");
                return 2;
            }
        } else if (a == "--password")
            password = argv[i + 1];
        else if (a == "--identifier")
            identifier = argv[i + 1];
        else if (a == "--port-file")
            portFile = argv[i + 1];
    }
    fh::test::TestSheetService service;
    if (!service.ok()) {
        std::fprintf(stderr, "fh_sheet_service: cannot listen on 127.0.0.1\n");
        return 1;
    }
    const std::uint32_t colours[3] = {0xd9822b, 0x3c8dbc, 0x8e44ad};
    std::string encoded[3];
    for (int c = 0; c < 3; ++c)
        encoded[c] = fh::test::makePicture(width, height, colours[c]);
    std::string links, images;
    for (int i = 0; i < pictures; ++i) {
        const std::string path = "/img/" + std::to_string(i) + ".png";
        service.serve(path, {200, encoded[i % 3], "image/png", 0});
        links += (i ? "," : "") +
                 std::string("https://play.google.com/store/apps/details?id=com.example.game") +
                 std::to_string(i + 1);
        images += (i ? "," : "") + service.url(path);
    }
    service.setPassword(password);
    service.setRows("[{\"bundleIdentifier\":\"" + identifier + "\",\"MoreGamesLink\":\"" + links +
                    "\",\"moreGamesImageLink\":\"" + images + "\",\"Version\":\"1.0\"}]");
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    if (!portFile.empty()) std::ofstream(portFile) << service.port() << "\n";
    std::printf("%d\n", service.port());
    std::fflush(stdout);
    while (!stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return 0;
}
