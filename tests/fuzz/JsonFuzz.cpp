// libFuzzer target: the JSON reader and the checked readers built on it take any bytes without a
// crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/json/DataFile.h"
#include "platform/json/JsonReader.h"
#include "platform/text/OutsideText.h"

namespace {

// Reads every value the way the data readers do: as text, as a checked number, as a whole number.
void walk(const fh::JsonValue& v, int depth) {
    (void)v.text();
    std::string what;
    double d = 0;
    long long n = 0;
    (void)fh::data::numberIn(v.raw(), -1e6, 1e6, d, what);
    (void)fh::data::wholeIn(v.raw(), 0, 1000, n, what);
    (void)fh::data::echoJson(v.raw());
    if (depth > 300) return;
    for (std::size_t i = 0; i < v.size() && i < 64; ++i)
        if (auto e = v.at(i)) walk(*e, depth + 1);
    for (const std::string& k : v.keys())
        if (auto m = v.get(k)) walk(*m, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto doc = fh::parseJson(text, error)) walk(*doc, 0);
    std::vector<fh::JsonValue> rows;
    (void)fh::parseObjectArray(text, rows, error);
    (void)fh::quoted(text);
    return 0;
}
