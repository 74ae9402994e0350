// libFuzzer target: the script parser and the checked number readers take any line without a crash
// or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/core/TextValue.h"
#include "platform/script/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        fh::ScriptLine line = fh::parseScriptLine(text, ++number);
        for (const std::string& a : line.args) {
            (void)fh::parseNumber(a);
            (void)fh::parseWhole(a, INT32_MIN, INT32_MAX);
            (void)fh::parseNumberIn(a, 0, 86400);
            int i = 0;
            float f = 0;
            (void)fh::FieldCodec<int>::set(i, a);
            (void)fh::FieldCodec<float>::set(f, a);
        }
    }
    return 0;
}
