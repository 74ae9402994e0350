// Lookups of the inspector registry.
#include "platform/core/Registry.h"

namespace fh {

const TypeInfo* Registry::byName(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::typeOf(const Component& c) const {
    auto it = byType_.find(std::type_index(typeid(c)));
    if (it != byType_.end()) return it->second;
    // An unregistered subclass: the last registered type it is an instance of is the most derived
    // one, since bases are registered before their subclasses.
    const TypeInfo* found = nullptr;
    for (const auto& t : order_)
        if (t->isInstance(c)) found = t.get();
    return found;
}

const StaticFieldInfo* Registry::staticFieldInfo(const std::string& name) const {
    auto it = statics_.find(name);
    return it == statics_.end() ? nullptr : &it->second;
}

const StaticOpInfo* Registry::staticOpInfo(const std::string& name) const {
    auto it = staticOps_.find(name);
    return it == staticOps_.end() ? nullptr : &it->second;
}

const OpInfo* Registry::opOf(const Component& c, const std::string& op) const {
    if (const TypeInfo* t = typeOf(c)) {
        auto it = t->ops.find(op);
        if (it != t->ops.end()) return &it->second;
    }
    return nullptr;
}

const FieldInfo* Registry::fieldOf(const Component& c, const std::string& field) const {
    if (const TypeInfo* t = typeOf(c)) {
        auto it = t->fields.find(field);
        if (it != t->fields.end()) return &it->second;
    }
    return nullptr;
}

}  // namespace fh
