// A local web service for the tests, on 127.0.0.1 and a free port, that speaks the sheet protocol and
// serves the answers a real network may give: rows, a wrong password, slow or missing answers, errors,
// big and endless bodies, redirects and pictures. Plain http, or https with a certificate made for the
// run (its CA file is what the client is told to trust).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace fh::test {

// A PNG (or JPEG) of w x h pixels in diagonal stripes of `rgb` and a darker shade of it.
std::string makePicture(int width, int height, std::uint32_t rgb, bool jpeg = false);

class TestSheetService {
public:
    struct Canned {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        int delayMs = 0;       // before the answer, real time
        std::string location;  // a redirect to here (302) instead of the body
    };
    // One request as it came: its path, the raw target (query still encoded) and the decoded query.
    struct Seen {
        std::string path;
        std::string target;
        std::map<std::string, std::string> params;
    };

    // Routes, besides the canned ones:
    //   /exec             the sheet: GetData answers `rows` (or "Incorrect Password." in quotes when
    //                     pass is not `password`); SetData answers "Success"
    //   /stall            accepts and never answers (until the service ends)
    //   /big/N            N bytes with their length declared
    //   /endless          a chunked body that never ends
    //   /redirect?to=URL  302 to URL; /hops/N redirects N times before answering "[]"
    explicit TestSheetService(bool tls = false);
    ~TestSheetService();
    TestSheetService(const TestSheetService&) = delete;
    TestSheetService& operator=(const TestSheetService&) = delete;

    bool ok() const { return port_ > 0; }
    int port() const { return port_; }
    std::string url(const std::string& path) const;  // "http://127.0.0.1:PORT" + path
    const std::filesystem::path& caFile() const { return caFile_; }

    void setRows(std::string json);
    void setPassword(std::string password);
    void setSheetDelay(int ms);
    // Replaces the sheet's answer with a canned one (a status, a body that is not rows, ...).
    void setSheetAnswer(Canned answer);
    void serve(const std::string& path, Canned answer);
    std::vector<Seen> seen() const;
    int count(const std::string& path) const;

private:
    bool waitOrStop(int ms);  // false once the service is ending

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool tls_ = false;
    std::filesystem::path certDir_;
    std::filesystem::path caFile_;

    mutable std::mutex mutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
    std::string rows_ = "[]";
    std::string password_ = "secret";
    int sheetDelayMs_ = 0;
    std::unique_ptr<Canned> sheetAnswer_;
    std::map<std::string, Canned> canned_;
    std::vector<Seen> seen_;
};

}  // namespace fh::test
