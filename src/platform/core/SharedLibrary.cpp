// Opening a system library at run time.
#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

namespace fh {

SharedLibrary::SharedLibrary(const char* soname) {
    // Local: its symbols are reached through function() only, never by name from elsewhere.
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = std::string("cannot load ") + soname + ": " + (why ? why : "unknown error");
    }
}

SharedLibrary::~SharedLibrary() {
    // Left loaded: a library's threads or exit handlers may still run after its last caller.
}

void* SharedLibrary::address(const char* name) {
    if (!handle_) return nullptr;
    void* p = dlsym(handle_, name);
    if (!p) error_ = std::string("no ") + name + " in the loaded library";
    return p;
}

}  // namespace fh
