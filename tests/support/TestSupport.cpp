// Shared test helpers.
#include "support/TestSupport.h"

#include <random>

namespace fh::test {

std::unique_ptr<App> makeApp(std::uint32_t seed) {
    AppConfig config;
    config.headless = true;
    config.seed = seed;
    return std::make_unique<App>(config);
}

void runSeconds(App& app, double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient of 59.9999 gives 60
    // frames, not 59.
    const long long frames = static_cast<long long>(seconds / Time::kFixedStep + 0.5);
    for (long long i = 0; i < frames; ++i)
        app.frame();
}

TempDir::TempDir() {
    std::random_device rd;
    path_ =
        std::filesystem::temp_directory_path() / ("fh-test-" + std::to_string(rd()) + std::to_string(rd()));
    // An existing folder is no error here, so only the random name keeps runs apart.
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, a failed removal doesn't throw, which in a destructor would end the test
    // run.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace fh::test
