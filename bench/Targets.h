// The benchmarks' targets: a figure printed beside its target and moonshot with MET or NOT MET, so
// every change shows its effect on them.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace fh::bench {

// The median of a few measurements and their range.
struct Spread {
    double median = 0, low = 0, high = 0;
};

inline Spread spreadOf(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

struct Target {
    double bound = 0;
    bool atMost = true;  // the figure must be at most the bound (else at least)
    bool met(double figure) const { return atMost ? figure <= bound : figure >= bound; }
};

inline Target atMost(double bound) {
    return {bound, true};
}
inline Target atLeast(double bound) {
    return {bound, false};
}

inline std::string formatFigure(double v, const std::string& unit) {
    char buf[64];
    std::snprintf(buf, sizeof buf, v >= 100 || v == static_cast<long long>(v) ? "%.0f%s" : "%.2f%s", v,
                  unit.c_str());
    return buf;
}

// One line: "NAME: FIGURE (LOW-HIGH)  target <= T: MET  moonshot <= M: NOT MET", judged on the median.
inline void report(const std::string& name, const Spread& s, const std::string& unit, Target target,
                   Target moonshot) {
    auto judge = [&](const char* what, const Target& t) {
        return std::string(what) + (t.atMost ? " <= " : " >= ") + formatFigure(t.bound, unit) + ": " +
               (t.met(s.median) ? "MET" : "NOT MET");
    };
    std::string range;
    if (s.low != s.high) range = " (" + formatFigure(s.low, unit) + "-" + formatFigure(s.high, unit) + ")";
    std::printf("%s: %s%s  %s  %s\n", name.c_str(), formatFigure(s.median, unit).c_str(), range.c_str(),
                judge("target", target).c_str(), judge("moonshot", moonshot).c_str());
    std::fflush(stdout);
}

}  // namespace fh::bench
