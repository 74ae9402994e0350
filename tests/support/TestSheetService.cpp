// The local test web service.
#include "support/TestSheetService.h"

#include <httplib.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>

namespace fh::test {

std::string makePicture(int width, int height, std::uint32_t rgb, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    const std::uint8_t r = rgb >> 16, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
    SDL_LockSurface(s);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // Makes diagonal stripes: x + y from 0 to 11 gives 0 and the full colour, 12 to 23
            // gives 1 and half of it, and so on, so the picture is not one flat colour.
            const bool dark = ((x + y) / 12) % 2;
            p[0] = dark ? r / 2 : r;
            p[1] = dark ? g / 2 : g;
            p[2] = dark ? b / 2 : b;
            p[3] = 255;
        }
    SDL_UnlockSurface(s);
    // The memory stream cannot grow, so the buffer takes the raw pixel size plus 64 KiB for
    // headers: 320 by 180 gives 230400 + 65536 = 295936 bytes.
    std::string buf(static_cast<std::size_t>(width) * height * 4 + 65536, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    const int rc = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 90) : IMG_SavePNG_RW(s, rw, 0);
    // The write position is the encoded length, and it must be read before the stream is closed.
    const auto size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    if (rc != 0 || size <= 0) return {};
    buf.resize(static_cast<std::size_t>(size));
    return buf;
}

namespace {

// A self-signed certificate for 127.0.0.1, made with the openssl tool; false when it is missing.
bool makeCertificate(const std::filesystem::path& dir) {
    // The address is also given as an alternative name of type IP, because TLS clients look there
    // when they connect to a bare address.
    const std::string cmd =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        (dir / "key.pem").string() + "' -out '" + (dir / "cert.pem").string() + "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0 && std::filesystem::exists(dir / "cert.pem");
}

}  // namespace

TestSheetService::TestSheetService(bool tls) : tls_(tls) {
    if (tls) {
        std::random_device rd;
        // Stored before the certificate is made, so the destructor removes the directory even when
        // openssl fails. The random number keeps services running side by side apart.
        certDir_ = std::filesystem::temp_directory_path() / ("fh-tls-" + std::to_string(rd()));
        std::filesystem::create_directories(certDir_);
        // Leaves without a server, a port or a thread; the destructor checks for each of them.
        if (!makeCertificate(certDir_)) return;
        caFile_ = certDir_ / "cert.pem";
        server_ = std::make_unique<httplib::SSLServer>((certDir_ / "cert.pem").c_str(),
                                                       (certDir_ / "key.pem").c_str());
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    httplib::Server& s = *server_;
    s.set_keep_alive_timeout(1);
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        Seen seen{req.path, req.target, {}};
        // When a parameter is repeated, the last value is the one kept.
        for (auto& [k, v] : req.params)
            seen.params[k] = v;
        std::lock_guard lock(mutex_);
        seen_.push_back(std::move(seen));
        // Unhandled lets the request go on to the routes below; this handler only takes notes.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.Get("/exec", [this](const httplib::Request& req, httplib::Response& res) {
        // Copies what the answer needs and lets go of the lock before waiting, since waitOrStop
        // takes the same mutex and setters must not be held up by a slow answer.
        std::unique_lock lock(mutex_);
        const int delay = sheetDelayMs_;
        std::unique_ptr<Canned> answer = sheetAnswer_ ? std::make_unique<Canned>(*sheetAnswer_) : nullptr;
        const std::string rows = rows_, password = password_;
        lock.unlock();
        if (delay > 0 && !waitOrStop(delay)) return;
        // A canned answer comes before the password and action checks, so it is sent whatever the
        // request asks.
        if (answer) {
            res.status = answer->status;
            res.set_content(answer->body, answer->contentType);
            return;
        }
        const std::string action = req.get_param_value("action");
        if (req.get_param_value("pass") != password) {
            // The refusal is told only in the body, as a JSON text; no error status is set.
            res.set_content("\"Incorrect Password.\"", "application/json");
        } else if (action == "GetData") {
            res.set_content(rows, "application/json");
        } else if (action == "SetData") {
            // Nothing is stored and the rows stay as set; a test finds what was sent in the
            // request log.
            res.set_content("Success", "text/plain");
        } else {
            res.status = 400;
        }
    });
    // Holds the request for up to an hour, so in practice the client gives up or the service stops
    // first.
    s.Get("/stall", [this](const httplib::Request&, httplib::Response&) { waitOrStop(3600 * 1000); });
    s.Get(R"(/big/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        const std::size_t n = std::stoull(req.matches[1]);
        res.set_content_provider(
            n, "application/json", [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                // Builds at most 64 KiB at a time, so a huge size needs little memory: /big/100000
                // goes out as 65536 and then 34464 bytes. The bracket is never closed, so the body
                // is not complete JSON.
                std::string chunk(std::min<std::size_t>(length, 64 * 1024), offset == 0 ? '[' : ' ');
                return sink.write(chunk.data(), chunk.size());
            });
    });
    // Sent in chunks with no length announced, so a client cannot refuse it by its declared size
    // and has to count what arrives.
    s.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json",
                                         [this](std::size_t offset, httplib::DataSink& sink) {
                                             {
                                                 // The lock ends with this block, before the write,
                                                 // which can block on a slow reader.
                                                 std::lock_guard lock(mutex_);
                                                 if (stopping_) return false;
                                             }
                                             std::string chunk(16 * 1024, offset == 0 ? '[' : ' ');
                                             return sink.write(chunk.data(), chunk.size());
                                         });
    });
    s.Get("/redirect", [](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect(req.get_param_value("to"));
    });
    // Each hop redirects to the next lower number: /hops/3 leads through 2 and 1 to 0, three
    // redirects before the empty array.
    s.Get(R"(/hops/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
        const int n = std::stoi(req.matches[1]);
        if (n == 0)
            res.set_content("[]", "application/json");
        else
            res.set_redirect(url("/hops/" + std::to_string(n - 1)));
    });
    // Registered last because the server takes the first pattern that matches. A canned answer for
    // a path such as /exec is therefore not reached.
    s.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        auto it = canned_.find(req.path);
        if (it == canned_.end()) {
            res.status = 404;
            return;
        }
        // Copied so that serve can replace the entry while this request waits out its delay.
        const Canned c = it->second;
        lock.unlock();
        if (c.delayMs > 0 && !waitOrStop(c.delayMs)) return;
        // A location wins over the canned status and body, which are then not used.
        if (!c.location.empty()) {
            res.set_redirect(c.location);
            return;
        }
        res.status = c.status;
        res.set_content(c.body, c.contentType);
    });
    // Binding happens here and not in the thread, so the port is known once the constructor
    // returns.
    port_ = s.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits for the server loop to start, for at most 500 steps of 2 ms, about one second.
    for (int i = 0; i < 500 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TestSheetService::~TestSheetService() {
    {
        // Set under the mutex so that a handler between testing the flag and going to sleep cannot
        // miss the signal.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Must come before the join: a request held by /stall would otherwise keep the server thread
    // busy for up to an hour.
    stopCv_.notify_all();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    if (!certDir_.empty()) {
        std::error_code ec;
        // The error code form does not throw on a failed removal, which matters in a destructor.
        std::filesystem::remove_all(certDir_, ec);
    }
}

bool TestSheetService::waitOrStop(int ms) {
    std::unique_lock lock(mutex_);
    // True when the whole delay has passed, false when the service is stopping. The flag is tested
    // before sleeping, so a wait begun after the stop returns at once.
    return !stopCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

std::string TestSheetService::url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void TestSheetService::setRows(std::string json) {
    std::lock_guard lock(mutex_);
    rows_ = std::move(json);
}

void TestSheetService::setPassword(std::string password) {
    std::lock_guard lock(mutex_);
    password_ = std::move(password);
}

void TestSheetService::setSheetDelay(int ms) {
    std::lock_guard lock(mutex_);
    sheetDelayMs_ = ms;
}

void TestSheetService::setSheetAnswer(Canned answer) {
    std::lock_guard lock(mutex_);
    // Stays in force for later /exec requests until another answer replaces it.
    sheetAnswer_ = std::make_unique<Canned>(std::move(answer));
}

void TestSheetService::serve(const std::string& path, Canned answer) {
    std::lock_guard lock(mutex_);
    // The path is looked up without its query, so it must be given without one; a second call for
    // the same path replaces the first.
    canned_[path] = std::move(answer);
}

std::vector<TestSheetService::Seen> TestSheetService::seen() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can go through it while the server adds more.
    return seen_;
}

int TestSheetService::count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    // Compares the path without its query; each request in a chain of redirects counts by its own
    // path.
    for (auto& s : seen_)
        n += s.path == path;
    return n;
}

}  // namespace fh::test
