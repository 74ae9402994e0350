// Time per AdmobGA_Helper::GA_Log call: the table lookup alone (log sink a no-op) and with the log
// line formatted and written out.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "ads/AdmobGA_Helper.h"
#include "platform/core/Log.h"

namespace {

using fh::AdmobGA_Helper;
using fh::AdmobGAEvents;

struct NoOpSink {
    NoOpSink() {
        fh::Log::setSink([](fh::LogLevel, std::string_view) {});
    }
    ~NoOpSink() { fh::Log::resetSink(); }
};

// Every code in turn, past the table included: the mix the ad layer sends.
void BM_GA_Log_AllCodes_NoOpSink(benchmark::State& state) {
    NoOpSink sink;
    int code = 0;
    for (auto _ : state) {
        AdmobGA_Helper::GA_Log(static_cast<AdmobGAEvents>(code));
        code = code == 163 ? -1 : code + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GA_Log_NamedEvent_NoOpSink(benchmark::State& state) {
    NoOpSink sink;
    for (auto _ : state)
        AdmobGA_Helper::GA_Log(AdmobGAEvents::InterstitialAdLoadedHigh);
    state.SetItemsProcessed(state.iterations());
}

// Code 160 is the one that writes a log line: the lock and the sink call.
void BM_GA_Log_Offline_NoOpSink(benchmark::State& state) {
    NoOpSink sink;
    for (auto _ : state)
        AdmobGA_Helper::GA_Log(AdmobGAEvents::InterstialOffline);
    state.SetItemsProcessed(state.iterations());
}

// The same with the headless sink's real work: the formatted line written to a file.
void BM_GA_Log_Offline_FormattedToFile(benchmark::State& state) {
    std::FILE* out = std::fopen("/dev/null", "w");
    fh::Log::setSink([out](fh::LogLevel level, std::string_view text) {
        std::string line = fh::formatLogLine(level, text);
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), out);
        std::fflush(out);
    });
    for (auto _ : state)
        AdmobGA_Helper::GA_Log(AdmobGAEvents::InterstialOffline);
    fh::Log::resetSink();
    std::fclose(out);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_GA_Log_AllCodes_NoOpSink);
BENCHMARK(BM_GA_Log_NamedEvent_NoOpSink);
BENCHMARK(BM_GA_Log_Offline_NoOpSink);
BENCHMARK(BM_GA_Log_Offline_FormattedToFile);
