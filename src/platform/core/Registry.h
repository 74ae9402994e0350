// The inspector registry: each component type names its fields and operations once, so the script
// runner, tests, button wiring and a debug overlay can reach them by the names the game uses.
//
//   void Game_levels::describe(TypeBuilder<Game_levels>& t) {
//       t.field("levelsStar", &Game_levels::levelsStar);
//       t.op("LevelFaild", &Game_levels::LevelFaild);
//   }
//   registry.add<Game_levels>("Game_levels", Game_levels::describe);
//   registry.staticField("Game_levels.isGameOver", &Game_levels::isGameOver);
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TextValue.h"

namespace fh {

using TextArgs = std::span<const std::string>;

// A heading an editor or a debug overlay shows above a field, to group the fields below it. It
// changes nothing at run time.
struct SeparatorAttribute {
    std::string title;  // "" draws a plain line
};

struct FieldInfo {
    FieldKind kind = FieldKind::Text;
    std::optional<SeparatorAttribute> separator;
    std::function<std::string(Component&)> get;
    std::function<bool(Component&, std::string_view)> set;  // false: the text is not a value of the field
};

struct OpInfo {
    int arity = 0;  // -1: any number of arguments
    // Returns false with `error` set when the arguments do not fit.
    std::function<bool(Component&, TextArgs, std::string& error)> call;
};

struct StaticFieldInfo {
    FieldKind kind = FieldKind::Text;
    std::function<std::string()> get;
    std::function<bool(std::string_view)> set;
};

struct StaticOpInfo {
    int arity = 0;
    std::function<bool(TextArgs, std::string& error)> call;
};

struct TypeInfo {
    std::string name;
    std::function<bool(const Component&)> isInstance;
    std::map<std::string, FieldInfo> fields;
    std::map<std::string, OpInfo> ops;
};

namespace detail {
template <class A>
bool argFromText(const std::string& text, A& out) {
    return FieldCodec<A>::set(out, text);
}
template <class T, class R, class... A, std::size_t... I>
bool callWithArgs(T& obj, R (T::*fn)(A...), TextArgs args, std::string& error, std::index_sequence<I...>) {
    std::tuple<std::decay_t<A>...> values;
    bool ok = true;
    (void)args;
    (void)error;
    ((ok = ok && (argFromText(args[I], std::get<I>(values)) ||
                  (error = "argument " + std::to_string(I + 1) + " '" + args[I] + "' does not fit", false))),
     ...);
    if (!ok) return false;
    (obj.*fn)(std::get<I>(values)...);
    return true;
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class V>
    TypeBuilder& field(const std::string& name, V T::*member,
                       std::optional<SeparatorAttribute> separator = std::nullopt) {
        FieldInfo f;
        f.kind = FieldCodec<V>::kind;
        f.separator = std::move(separator);
        f.get = [member](Component& c) { return FieldCodec<V>::get(static_cast<T&>(c).*member); };
        f.set = [member](Component& c, std::string_view s) {
            return FieldCodec<V>::set(static_cast<T&>(c).*member, s);
        };
        info_.fields[name] = std::move(f);
        return *this;
    }
    // A value computed on read; read-only unless a setter is given.
    template <class V>
    TypeBuilder& property(const std::string& name, std::function<V(T&)> get,
                          std::function<void(T&, const V&)> set = {}) {
        FieldInfo f;
        f.kind = FieldCodec<V>::kind;
        f.get = [get](Component& c) { return FieldCodec<V>::get(get(static_cast<T&>(c))); };
        f.set = [set](Component& c, std::string_view s) {
            if (!set) return false;
            V v{};
            if (!FieldCodec<V>::set(v, s)) return false;
            set(static_cast<T&>(c), v);
            return true;
        };
        info_.fields[name] = std::move(f);
        return *this;
    }
    template <class R, class... A>
    TypeBuilder& op(const std::string& name, R (T::*fn)(A...)) {
        OpInfo o;
        o.arity = sizeof...(A);
        o.call = [fn](Component& c, TextArgs args, std::string& error) {
            if (args.size() != sizeof...(A)) {
                error = "takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                        std::to_string(args.size());
                return false;
            }
            return detail::callWithArgs(static_cast<T&>(c), fn, args, error, std::index_sequence_for<A...>{});
        };
        info_.ops[name] = std::move(o);
        return *this;
    }
    TypeBuilder& op(const std::string& name, int arity, std::function<bool(T&, TextArgs, std::string&)> fn) {
        OpInfo o;
        o.arity = arity;
        o.call = [fn, arity](Component& c, TextArgs args, std::string& error) {
            if (arity >= 0 && static_cast<int>(args.size()) != arity) {
                error = "takes " + std::to_string(arity) + " argument(s), got " + std::to_string(args.size());
                return false;
            }
            return fn(static_cast<T&>(c), args, error);
        };
        info_.ops[name] = std::move(o);
        return *this;
    }

private:
    TypeInfo& info_;
};

class Registry {
public:
    // Registers T under `name`; `describe` names its fields and operations. A type registered with a
    // base takes the base's fields and operations first (register the base before it).
    template <class T>
    TypeInfo& add(const std::string& name, void (*describe)(TypeBuilder<T>&) = nullptr,
                  const std::string& baseName = "") {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        if (!baseName.empty())
            if (const TypeInfo* base = byName(baseName)) {
                info->fields = base->fields;
                info->ops = base->ops;
            }
        TypeBuilder<T> b(*info);
        if (describe) describe(b);
        TypeInfo& ref = *info;
        byType_[std::type_index(typeid(T))] = info.get();
        byName_[name] = info.get();
        order_.push_back(std::move(info));
        return ref;
    }

    template <class V>
    void staticField(const std::string& qualifiedName, V* value) {
        StaticFieldInfo f;
        f.kind = FieldCodec<V>::kind;
        f.get = [value] { return FieldCodec<V>::get(*value); };
        f.set = [value](std::string_view s) { return FieldCodec<V>::set(*value, s); };
        statics_[qualifiedName] = std::move(f);
    }
    void staticField(const std::string& qualifiedName, StaticFieldInfo info) {
        statics_[qualifiedName] = std::move(info);
    }
    void staticOp(const std::string& qualifiedName, StaticOpInfo info) {
        staticOps_[qualifiedName] = std::move(info);
    }

    const TypeInfo* byName(const std::string& name) const;
    // The most derived registered type of the component, or nullptr.
    const TypeInfo* typeOf(const Component& c) const;
    const StaticFieldInfo* staticFieldInfo(const std::string& qualifiedName) const;
    const StaticOpInfo* staticOpInfo(const std::string& qualifiedName) const;
    // Finds the operation on the component's type (or a registered base of it).
    const OpInfo* opOf(const Component& c, const std::string& op) const;
    const FieldInfo* fieldOf(const Component& c, const std::string& field) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> order_;
    std::map<std::type_index, TypeInfo*> byType_;
    std::map<std::string, TypeInfo*> byName_;
    std::map<std::string, StaticFieldInfo> statics_;
    std::map<std::string, StaticOpInfo> staticOps_;
};

}  // namespace fh
