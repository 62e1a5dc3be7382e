#pragma once
// One binding of a container as the container keeps it: its contracts, id, scope, how it provides its object,
// and the object once made. Included only from src/engine/di; builders edit it through BindingBuilderBase.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/di/Container.h"

namespace engine::detail {

struct ContractSlot {
    std::type_index type = typeid(void);
    std::function<void*(void*)> cast;  // implementation pointer -> contract pointer
};

enum class ProviderKind : std::uint8_t { New, Instance, Method, ComponentFactory };

struct BindingRecord {
    std::vector<ContractSlot> contracts;
    std::string id;
    std::type_index implType = typeid(void);
    BindingScope scope = BindingScope::Transient;
    ProviderKind kind = ProviderKind::New;
    bool nonLazy = false;
    bool nonLazyDone = false;
    bool initDone = false;
    bool initializable = false;  // what it provides implements IInitializable
    bool creating = false;
    bool removed = false;
    bool hasObject = false;
    bool hasEarly = false;  // `early` holds the object being created, handed out to members that need it back
    Creator create;
    Made early;
    Made made;                        // the instance, or the cached object once created
    std::shared_ptr<void> keepAlive;  // FromInstance(shared_ptr)
};

}  // namespace engine::detail
