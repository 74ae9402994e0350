// A system library opened when the game first needs it rather than when the program starts: every
// library the program is linked with is loaded and bound before main, and the loader's work grows
// with each one (and again for every library loaded after, such as the GL driver). Used for what the
// first frame does not need (the network, the mixer).
#pragma once

#include <string>

namespace fh {

class SharedLibrary {
public:
    // Opens `soname` (e.g. "libcurl.so.4") with its symbols bound now; loaded() tells how it went.
    explicit SharedLibrary(const char* soname);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Why it could not be opened, or why the last symbol was missing.
    const std::string& error() const { return error_; }

    // The library's function `name` as a pointer of the type F points to (declared by the
    // library's own header); null when it is not loaded or has no such function.
    template <class F>
    F* function(const char* name) {
        return reinterpret_cast<F*>(address(name));
    }

private:
    void* address(const char* name);
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace fh
