// Text forms of field values, for the inspector registry: numbers, bools, enumeration member names,
// text, 3-vectors, and (through specialisations beside their types) objects and UI elements.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/glm.hpp>

namespace fh {

enum class FieldKind { Number, Bool, Enum, Text, Object, Image, Vector };

// Names of an enumeration's members, indexed by value. Specialise beside the enumeration:
//   template <> struct EnumNames<LevelMode> {
//       static constexpr std::array<std::string_view, 2> names{"TimeTrial", "FreeTime"};
//   };
template <class E>
struct EnumNames;

std::string formatNumber(double v);
// A finite decimal number; "nan", "inf" and values beyond a double's range are not numbers here.
std::optional<double> parseNumber(std::string_view s);
// A finite number within [min, max].
std::optional<double> parseNumberIn(std::string_view s, double min, double max);
// A whole number within [min, max] ("3", "3.0" and "3e2" are whole; "2.5" is not).
std::optional<long long> parseWhole(std::string_view s, long long min, long long max);
// Whether d converts to V without leaving V's range (and, for integers, without a fraction).
template <class V>
bool fitsIn(double d) {
    if constexpr (std::is_integral_v<V>) {
        // Both bounds as doubles: the maximum's double may round up, so the top is exclusive.
        return d >= static_cast<double>(std::numeric_limits<V>::min()) &&
               d < static_cast<double>(std::numeric_limits<V>::max()) + 1.0 && d == std::floor(d);
    } else {
        return std::abs(d) <= static_cast<double>(std::numeric_limits<V>::max());
    }
}
std::optional<bool> parseBool(std::string_view s);
// "x y z": three finite numbers apart by spaces.
std::string formatVector(const glm::vec3& v);
std::optional<glm::vec3> parseVector(std::string_view s);

// Primary: not defined; a field of an unsupported type fails to compile at registration.
template <class V, class = void>
struct FieldCodec;

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static constexpr FieldKind kind = FieldKind::Number;
    static std::string get(const V& v) { return formatNumber(static_cast<double>(v)); }
    static bool set(V& v, std::string_view s) {
        auto d = parseNumber(s);
        if (!d || !fitsIn<V>(*d)) return false;
        v = static_cast<V>(*d);
        return true;
    }
};

template <>
struct FieldCodec<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static std::string get(const bool& v) { return v ? "true" : "false"; }
    static bool set(bool& v, std::string_view s) {
        auto b = parseBool(s);
        if (!b) return false;
        v = *b;
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string get(const std::string& v) { return v; }
    static bool set(std::string& v, std::string_view s) {
        v = std::string(s);
        return true;
    }
};

template <>
struct FieldCodec<glm::vec3> {
    static constexpr FieldKind kind = FieldKind::Vector;
    static std::string get(const glm::vec3& v) { return formatVector(v); }
    static bool set(glm::vec3& v, std::string_view s) {
        auto p = parseVector(s);
        if (!p) return false;
        v = *p;
        return true;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static std::string get(const E& v) {
        auto i = static_cast<std::size_t>(v);
        const auto& names = EnumNames<E>::names;
        if (i < names.size()) return std::string(names[i]);
        return std::to_string(static_cast<long long>(v));
    }
    static bool set(E& v, std::string_view s) {
        const auto& names = EnumNames<E>::names;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == s) {
                v = static_cast<E>(i);
                return true;
            }
        return false;
    }
};

}  // namespace fh
