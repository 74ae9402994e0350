// Reading the ad plan.
#include "platform/ads_sim/AdPlan.h"

#include <nlohmann/json.hpp>

#include "platform/json/DataFile.h"
#include "platform/text/OutsideText.h"

namespace fh::ads_sdk {

// Turns the JSON text of an ad plan into an AdPlan, and names fills and faults in the words the
// plan uses. parse() first has the text checked as an object of known fields, then hands it to one
// reader per field. A reader whose key is absent returns true and leaves the built-in value
// standing; a bad value sets the error and returns false, which ends the chain. A half-read plan
// therefore never reaches the caller. load() puts file reading in front and the file's path before
// a parse error.
const char* fillName(Fill f) {
    return f == Fill::Fill ? "fill" : "nofill";
}

const char* faultName(AdFault f) {
    switch (f) {
        case AdFault::DuplicateReward:
            return "duplicateReward";
        case AdFault::RewardAfterClose:
            return "rewardAfterClose";
        case AdFault::NoReward:
            return "noReward";
        case AdFault::DuplicateClose:
            return "duplicateClose";
        case AdFault::DoubleBinding:
            return "doubleBinding";
    }
    return "duplicateReward";
}

namespace {

using nlohmann::json;

// parseFault finds a fault by comparing the plan's word with faultName() of each entry here. A new
// fault needs both an entry in this table and a case in faultName(), or its word is refused in
// plans.
constexpr AdFault kFaults[] = {AdFault::DuplicateReward, AdFault::RewardAfterClose, AdFault::NoReward,
                               AdFault::DuplicateClose, AdFault::DoubleBinding};

// Writes `out` only on an exact match, so a caller's earlier value survives a refusal. The type
// check comes first because get_ref throws on a value that is not a string.
bool parseFill(const json& v, Fill& out) {
    if (!v.is_string()) return false;
    const auto& s = v.get_ref<const std::string&>();
    if (s == "fill") {
        out = Fill::Fill;
        return true;
    }
    if (s == "nofill") {
        out = Fill::NoFill;
        return true;
    }
    return false;
}

bool parseFault(const json& v, AdFault& out) {
    for (AdFault f : kFaults)
        if (v.is_string() && v.get_ref<const std::string&>() == faultName(f)) {
            out = f;
            return true;
        }
    return false;
}

// An object of unit names, each with a list of words that `read` turns into items; the error names
// the unit and the entry.
template <class T, class Read>
bool namedLists(const json& doc, const char* key, const char* listWhat, const char* itemWhat, Read read,
                std::map<std::string, std::vector<T>>& out, std::string& error) {
    // For {"units": {"A": ["fill", "x"]}} the first entry is read, the second is refused, and the
    // error names units, A and index [1]. Units read before the bad one are already in `out`,
    // which is harmless since parse() then drops the whole plan.
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_object()) {
        error = std::string(key) + ": not an object";
        return false;
    }
    for (auto u = it->begin(); u != it->end(); ++u) {
        const std::string where = std::string(key) + "." + quote(u.key());
        if (!u->is_array()) {
            error = where + ": not " + listWhat;
            return false;
        }
        std::vector<T> list;
        for (std::size_t i = 0; i < u->size(); ++i) {
            // Has no value until `read` succeeds, so it is added to the list only after that.
            T item;
            if (!read((*u)[i], item)) {
                error =
                    where + "[" + std::to_string(i) + "]: " + data::echoJson((*u)[i]) + " is not " + itemWhat;
                return false;
            }
            list.push_back(item);
        }
        // An empty list is stored as well, so the unit then has an entry with no items.
        out[u.key()] = std::move(list);
    }
    return true;
}

bool seconds(const json& doc, const char* key, double& out, std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    std::string what;
    // The bounds passed are 0 and 86400 seconds, which is one day. The text numberIn leaves in
    // `what` is not used; the error is worded here with the field's key.
    if (!data::numberIn(*it, 0, 86400, out, what)) {
        error = std::string(key) + ": " + data::echoJson(*it) + " is not a number of seconds (0 or more)";
        return false;
    }
    return true;
}

// The text as a JSON object of known fields only.
bool readPlanObject(const std::string& text, json& doc, std::string& error) {
    // Error lines quote values: a deep one would be dumped recursively, level by level.
    if (data::nestedDeeperThan(text, data::kMaxDepth)) {
        error = "nested deeper than " + std::to_string(data::kMaxDepth) + " levels";
        return false;
    }
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw, hence the check that follows.
    doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "the plan is not a JSON object";
        return false;
    }
    // Must list every key that parse() reads: a field with a reader but no entry here would be
    // refused before its reader ran. Refusing the rest makes a misspelled key an error instead of
    // a setting that silently has no effect. Only top-level keys are checked against it.
    static const char* known[] = {"initLatency", "adapters", "latency", "default",         "units",
                                  "showFails",   "paid",     "reward",  "rewardCountdown", "faults"};
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || it.key() == k;
        if (!ok) {
            error = quote(it.key()) + ": not a field of an ad plan";
            return false;
        }
    }
    return true;
}

bool readDefault(const json& doc, Fill& out, std::string& error) {
    auto it = doc.find("default");
    // An absent key ends the test before parseFill, so the end iterator is never dereferenced.
    if (it == doc.end() || parseFill(*it, out)) return true;
    error = "default: " + data::echoJson(*it) + " is not \"fill\" or \"nofill\"";
    return false;
}

// One entry of "adapters"; `where` names it in errors.
bool readAdapter(const json& a, const std::string& where, AdPlan::Adapter& ad, std::string& error) {
    if (!a.is_object()) {
        error = where + ": not an object";
        return false;
    }
    auto cls = a.find("class");
    // The class is the one required field of an adapter, and an empty text counts as missing.
    if (cls == a.end() || !cls->is_string() || cls->get_ref<const std::string&>().empty()) {
        error = where + ".class: missing or not a text";
        return false;
    }
    ad.className = cls->get<std::string>();
    if (auto st = a.find("state"); st != a.end()) {
        // Comparing JSON with a text is simply false for a number or an object, so a state of the
        // wrong type falls through to the error without a check of its own.
        if (*st == "ready")
            ad.state = AdapterState::Ready;
        else if (*st == "notReady")
            ad.state = AdapterState::NotReady;
        else {
            error = where + ".state: " + data::echoJson(*st) + " is not \"ready\" or \"notReady\"";
            return false;
        }
    }
    if (auto d = a.find("description"); d != a.end()) {
        if (!d->is_string()) {
            error = where + ".description: not a text";
            return false;
        }
        ad.description = d->get<std::string>();
    } else {
        ad.description = ad.state == AdapterState::Ready ? "Ready" : "Not ready";
    }
    return true;
}

// A plan that lists adapters replaces the built-in one, even with an empty list.
bool readAdapters(const json& doc, std::vector<AdPlan::Adapter>& out, std::string& error) {
    auto it = doc.find("adapters");
    if (it == doc.end()) return true;
    if (!it->is_array()) {
        error = "adapters: not a list";
        return false;
    }
    out.clear();
    for (std::size_t i = 0; i < it->size(); ++i) {
        // A fresh adapter for each entry, so one that gives no state starts as Ready and takes
        // nothing from the entry before it.
        AdPlan::Adapter ad;
        if (!readAdapter((*it)[i], "adapters[" + std::to_string(i) + "]", ad, error)) return false;
        out.push_back(std::move(ad));
    }
    return true;
}

bool readShowFails(const json& doc, std::vector<std::string>& out, std::string& error) {
    auto it = doc.find("showFails");
    if (it == doc.end()) return true;
    if (!it->is_array()) {
        error = "showFails: not a list of unit names";
        return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_string()) {
            error =
                "showFails[" + std::to_string(i) + "]: " + data::echoJson((*it)[i]) + " is not a unit name";
            return false;
        }
        out.push_back((*it)[i].get<std::string>());
    }
    return true;
}

// Sets the currency and the value; the precision stays the built-in one.
bool readPaid(const json& doc, AdValue& out, std::string& error) {
    auto it = doc.find("paid");
    if (it == doc.end()) return true;
    auto cur = it->is_object() ? it->find("currency") : it->end();
    auto val = it->is_object() ? it->find("value") : it->end();
    // The order of these tests matters: `cur` and `val` may be end iterators and are dereferenced
    // only after the comparison with end(). The value must be written as a whole number: 1500 is
    // accepted and means 0.0015 of the currency, while 1500.0 is refused.
    if (!it->is_object() || cur == it->end() || !cur->is_string() || val == it->end() ||
        !val->is_number_integer()) {
        error = "paid: not {\"currency\": text, \"value\": whole number of micros}";
        return false;
    }
    out.currencyCode = cur->get<std::string>();
    out.value = val->get<std::int64_t>();
    return true;
}

bool readReward(const json& doc, Reward& out, std::string& error) {
    auto it = doc.find("reward");
    if (it == doc.end()) return true;
    auto type = it->is_object() ? it->find("type") : it->end();
    auto amount = it->is_object() ? it->find("amount") : it->end();
    // Guarded in the same order as in readPaid, but the amount may be a fraction: both 1 and 0.5
    // pass.
    if (!it->is_object() || type == it->end() || !type->is_string() || amount == it->end() ||
        !amount->is_number()) {
        error = "reward: not {\"type\": text, \"amount\": number}";
        return false;
    }
    out.type = type->get<std::string>();
    out.amount = amount->get<double>();
    return true;
}

// Left unset when the plan does not give it: a window and a headless run each choose their own.
bool readRewardCountdown(const json& doc, std::optional<double>& out, std::string& error) {
    // seconds() also returns true for an absent key, so without this check a plan that says
    // nothing would set the countdown to 0. An explicit 0 does set it, which is different from
    // leaving it unset.
    if (!doc.contains("rewardCountdown")) return true;
    double s = 0;
    if (!seconds(doc, "rewardCountdown", s, error)) return false;
    out = s;
    return true;
}

}  // namespace

// Fields are checked in this order, so a plan with several faults always names the same one.
std::optional<AdPlan> AdPlan::parse(const std::string& text, std::string& error) {
    json doc;
    if (!readPlanObject(text, doc, error)) return std::nullopt;
    AdPlan plan;
    if (!seconds(doc, "initLatency", plan.initLatency, error) ||
        !seconds(doc, "latency", plan.latency, error) || !readDefault(doc, plan.defaultFill, error) ||
        !readAdapters(doc, plan.adapters, error) ||
        !namedLists(doc, "units", "a list of \"fill\" and \"nofill\"", "\"fill\" or \"nofill\"", parseFill,
                    plan.units, error) ||
        !readShowFails(doc, plan.showFails, error) || !readPaid(doc, plan.paidValue, error) ||
        !readReward(doc, plan.reward, error) || !readRewardCountdown(doc, plan.rewardCountdown, error) ||
        !namedLists(doc, "faults", "a list of faults",
                    "a fault (duplicateReward, rewardAfterClose, noReward, duplicateClose, doubleBinding)",
                    parseFault, plan.faults, error))
        return std::nullopt;
    return plan;
}

std::optional<AdPlan> AdPlan::load(const std::filesystem::path& file, std::string& error) {
    auto text = data::readText(file, error);
    if (!text) return std::nullopt;
    // The parser's reason is collected apart from `error`, so that the path can be put before it;
    // a file that cannot be read returns earlier, with the error as readText left it.
    std::string why;
    auto plan = parse(*text, why);
    if (!plan) error = file.string() + ": " + why;
    return plan;
}

}  // namespace fh::ads_sdk
