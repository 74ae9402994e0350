// libcurl's functions, as the web client calls them, from the library opened on first use: the
// program is not linked with it, so libcurl and the TLS, name and compression libraries it brings are
// not loaded and bound before the first frame (an offline run never loads them). Without the library
// every call fails as curl does on a handle it cannot use, so each request ends in an error.
#define CURL_DISABLE_TYPECHECK  // the checking macros would stand in for the functions defined here
#include <curl/curl.h>

#include <cstdarg>

#include "platform/core/SharedLibrary.h"

namespace {

// Opened at the first call; each function is looked up once (its caller keeps it in a static).
fh::SharedLibrary& curl() {
    static fh::SharedLibrary library("libcurl.so.4");
    return library;
}

// curl declares its functions with an enum before the values; clang warns that such a parameter
// might be promoted, which curl's enums (held in an int) never are.
#ifdef __clang__
#pragma clang diagnostic ignored "-Wvarargs"
#endif

using SetLong = CURLcode(CURL*, CURLoption, long);
using SetPointer = CURLcode(CURL*, CURLoption, void*);
using SetOffset = CURLcode(CURL*, CURLoption, curl_off_t);
using GetPointer = CURLcode(CURL*, CURLINFO, void*);

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    static auto* f = curl().function<decltype(curl_global_init)>("curl_global_init");
    return f ? f(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
    static auto* f = curl().function<decltype(curl_easy_init)>("curl_easy_init");
    return f ? f() : nullptr;
}

// An option's number says the type of its one value (curl's CURLOPTTYPE ranges): a long, an object
// or function pointer, a curl_off_t, or a blob's pointer. It goes on as that type.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    // The one function, seen with each type of value.
    static auto* setLong = curl().function<SetLong>("curl_easy_setopt");
    static auto* setOffset = curl().function<SetOffset>("curl_easy_setopt");
    static auto* setPointer = curl().function<SetPointer>("curl_easy_setopt");
    if (!setPointer) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = setLong(handle, option, va_arg(args, long));
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        result = setOffset(handle, option, va_arg(args, curl_off_t));
    else
        result = setPointer(handle, option, va_arg(args, void*));
    va_end(args);
    return result;
}

// Every piece of information is written through the one pointer given.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    static auto* f = curl().function<GetPointer>("curl_easy_getinfo");
    if (!f) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    const CURLcode result = f(handle, info, va_arg(args, void*));
    va_end(args);
    return result;
}

CURLcode curl_easy_pause(CURL* handle, int bitmask) {
    static auto* f = curl().function<decltype(curl_easy_pause)>("curl_easy_pause");
    return f ? f(handle, bitmask) : CURLE_FAILED_INIT;
}

const char* curl_easy_strerror(CURLcode code) {
    static auto* f = curl().function<decltype(curl_easy_strerror)>("curl_easy_strerror");
    return f ? f(code) : curl().error().c_str();
}

void curl_easy_cleanup(CURL* handle) {
    static auto* f = curl().function<decltype(curl_easy_cleanup)>("curl_easy_cleanup");
    if (f) f(handle);
}

CURLM* curl_multi_init() {
    static auto* f = curl().function<decltype(curl_multi_init)>("curl_multi_init");
    return f ? f() : nullptr;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* handle) {
    static auto* f = curl().function<decltype(curl_multi_add_handle)>("curl_multi_add_handle");
    return f ? f(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* handle) {
    static auto* f = curl().function<decltype(curl_multi_remove_handle)>("curl_multi_remove_handle");
    return f ? f(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    static auto* f = curl().function<decltype(curl_multi_perform)>("curl_multi_perform");
    return f ? f(multi, running) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned extraCount, int timeoutMs, int* ready) {
    static auto* f = curl().function<decltype(curl_multi_poll)>("curl_multi_poll");
    return f ? f(multi, extra, extraCount, timeoutMs, ready) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
    static auto* f = curl().function<decltype(curl_multi_wakeup)>("curl_multi_wakeup");
    return f ? f(multi) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
    static auto* f = curl().function<decltype(curl_multi_info_read)>("curl_multi_info_read");
    if (queued) *queued = 0;
    return f ? f(multi, queued) : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    static auto* f = curl().function<decltype(curl_multi_cleanup)>("curl_multi_cleanup");
    return f ? f(multi) : CURLM_BAD_HANDLE;
}

}  // extern "C"
