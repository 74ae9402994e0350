// The benchmarks' targets: a figure printed beside its target and moonshot with MET or NOT MET, so
// every change shows its effect on them.
#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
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
    // Whole and large figures without decimals; a small one (allocations a frame, say) with enough to
    // show it is not zero.
    const char* format = v >= 100 || v == static_cast<long long>(v) ? "%.0f%s"
                         : v < 0.1                                  ? "%.4f%s"
                                                                    : "%.2f%s";
    std::snprintf(buf, sizeof buf, format, v, unit.c_str());
    return buf;
}

// The judged lines, printed together when the program ends: a benchmark runs more than once while
// the library settles its iterations, and only its last run's figure is kept.
class Verdicts {
public:
    static Verdicts& all() {
        static Verdicts v;
        return v;
    }
    void set(const std::string& name, const std::string& line) {
        if (!lines_.count(name)) order_.push_back(name);
        lines_[name] = line;
    }
    ~Verdicts() {
        if (order_.empty()) return;
        std::printf("\nTargets (MET or NOT MET on the median):\n");
        for (const std::string& name : order_)
            std::printf("  %s\n", lines_[name].c_str());
        std::fflush(stdout);
    }

private:
    Verdicts() = default;
    std::vector<std::string> order_;
    std::map<std::string, std::string> lines_;
};

// "NAME: FIGURE (LOW-HIGH)  target <= T: MET  moonshot <= M: NOT MET", judged on the median.
inline void report(const std::string& name, const Spread& s, const std::string& unit, Target target,
                   Target moonshot) {
    auto judge = [&](const char* what, const Target& t) {
        return std::string(what) + (t.atMost ? " <= " : " >= ") + formatFigure(t.bound, unit) + ": " +
               (t.met(s.median) ? "MET" : "NOT MET");
    };
    std::string range;
    if (s.low != s.high) range = " (" + formatFigure(s.low, unit) + "-" + formatFigure(s.high, unit) + ")";
    Verdicts::all().set(name, name + ": " + formatFigure(s.median, unit) + range + "  " +
                                  judge("target", target) + "  " + judge("moonshot", moonshot));
}

// A figure without a target, printed with the verdicts.
inline void note(const std::string& name, const std::string& text) {
    Verdicts::all().set(name, name + ": " + text);
}

}  // namespace fh::bench
