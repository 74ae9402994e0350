// The render scale setting: clamping, the preference store and the command line.
#include "platform/visual/RenderScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/core/App.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/OutsideText.h"

namespace fh {

namespace {
// Takes a scale from the command line, the settings panel or the preference store and passes each
// through `apply`, which alone writes the value and warns. Only the panel's path writes back to
// the store.
std::string formatScale(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
}  // namespace

RenderScale& RenderScale::of(App& app) {
    if (auto* r = app.findService<RenderScale>()) return *r;
    return app.setService<RenderScale>(std::make_shared<RenderScale>());
}

void RenderScale::apply(float scale, const std::string& source) {
    // The finite test comes first because clamp would let NaN through; an infinity also becomes
    // the default, not the nearest bound.
    const float used = std::isfinite(scale) ? std::clamp(scale, kMin, kMax) : kDefault;
    // NaN compares unequal to everything, so it warns too.
    if (used != scale)
        Log::warning(source + ": render scale " + formatScale(scale) + " is outside " + formatScale(kMin) +
                     " to " + formatScale(kMax) + "; using " + formatScale(used));
    value_ = used;
}

void setRenderScale(App& app, float scale) {
    RenderScale& r = RenderScale::of(app);
    r.apply(scale, "Settings");
    // Stores the value after clamping, so asking for 0.2 saves 0.5.
    prefsFor(app).setString(RenderScale::kKey, formatScale(r.value()));
}

void loadRenderScale(App& app, std::optional<float> commandLine) {
    RenderScale& r = RenderScale::of(app);
    if (commandLine) {
        r.apply(*commandLine, "--render-scale");
        return;
    }
    PreferenceStore& prefs = prefsFor(app);
    if (!prefs.hasKey(RenderScale::kKey)) return;
    // A whole number stored as one (a script's set-pref, say) is read as it is.
    constexpr int kNotInt = -2147483647;
    // The sentinel serves as getInt's fallback: getting it back means no whole number was read,
    // and the text is tried instead.
    if (const int whole = prefs.getInt(RenderScale::kKey, kNotInt); whole != kNotInt) {
        r.apply(static_cast<float>(whole), std::string("Preference ") + RenderScale::kKey);
        return;
    }
    const std::string text = prefs.getString(RenderScale::kKey);
    char* end = nullptr;
    const float stored = std::strtof(text.c_str(), &end);
    // Parsing must use up the whole text, so "0.75x" is refused; empty text leaves `end` on the
    // terminator and needs its own test.
    if (text.empty() || *end) {
        Log::warning("Preference " + std::string(RenderScale::kKey) + ": '" + quote(text) +
                     "' is not a number; using " + formatScale(RenderScale::kDefault));
        return;
    }
    r.apply(stored, std::string("Preference ") + RenderScale::kKey);
}

}  // namespace fh
