/*
 * Keeps one list and three maps in step for the loaded modules. Adding writes all four and
 * removing clears all four, starting from the module container's address. Lookups by class name
 * scan the list, so registration order decides, while the name map serves to detect duplicates.
 * Name lookups have a form that returns null and one that throws ModuleNotFound.
 */
#include "modules/controller/ModulesContainer.h"

#include <algorithm>

namespace Modules::Core::Modules::Scripts::Controller {

namespace {
// Being noreturn, it lets the throwing lookups end without a return statement after a miss.
[[noreturn]] void ThrowNotFound(const std::string& className, std::string_view name) {
    throw ModuleNotFound(className + " '" + std::string(name) + "' not found");
}
}  // namespace

void ModulesContainer::Describe(engine::TypeBuilder<ModulesContainer>& t) {
    t.Name("Modules.Core.Modules.Scripts.Controller.ModulesContainer");
}

void ModulesContainer::AddModuleFromContainer(engine::Container& container, const Container& record) {
    const std::string name = record.Module->TypeName();
    // The check comes before the first write, so a rejected module leaves no partial record.
    // Without it, emplace would silently keep the old map entry while the list grew.
    if (m_moduleNameContainerMap.contains(name))
        throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
    m_moduleContainers.push_back(record);
    m_moduleContainerMap.emplace(record.Module, record);
    m_moduleNameContainerMap.emplace(name, record);
    // The raw pointer remains usable as a key after the module is gone; the token tells whether it
    // may still be read.
    m_containerModules.emplace(&container, Held{record.Module, record.Module->MemoryToken()});
}

void ModulesContainer::RemoveContainer(engine::Container& container) {
    auto it = m_containerModules.find(&container);
    if (it == m_containerModules.end()) return;
    // The pointer is copied out because erasing the entry invalidates the iterator. From here on
    // it is only compared, never dereferenced, so removal also works once the module's memory is
    // freed; that is why the name map is searched by pointer and not by the module's class name.
    Base::Module* module = it->second.module;
    m_containerModules.erase(it);
    m_moduleContainerMap.erase(module);
    std::erase_if(m_moduleNameContainerMap, [module](const auto& entry) { return entry.second.Module == module; });
    std::erase_if(m_moduleContainers, [module](const Container& c) { return c.Module == module; });
}

const Container* ModulesContainer::TryGetContainer(std::string_view moduleName) const {
    // The result points into the vector, so it must not be kept across a later add or removal.
    for (const Container& c : m_moduleContainers)
        if (c.Module->TypeName() == moduleName) return &c;
    return nullptr;
}

Base::Module* ModulesContainer::TryGetModule(std::string_view moduleName) const {
    const Container* c = TryGetContainer(moduleName);
    return c ? c->Module : nullptr;
}

Base::Module& ModulesContainer::GetModule(std::string_view moduleName) const {
    if (Base::Module* m = TryGetModule(moduleName)) return *m;
    ThrowNotFound(engine::TypeOf<Base::Module>().FullName(), moduleName);
}

const Container& ModulesContainer::GetContainer(std::string_view moduleName) const {
    if (const Container* c = TryGetContainer(moduleName)) return *c;
    ThrowNotFound(engine::TypeOf<Container>().FullName(), moduleName);
}

// Returns the map's own copy of the record, which stays in place until this module is removed,
// even when other modules come and go.
const Container& ModulesContainer::GetContainer(const Base::Module& module) const {
    auto it = m_moduleContainerMap.find(&module);
    if (it == m_moduleContainerMap.end())
        throw ModuleNotFound("The given key '" + module.TypeName() + "' was not present in the dictionary.");
    return it->second;
}

// The memory token is not consulted here. RemoveModule uses the result only as an address and asks
// TryGetExistingModule before letting listeners read the module.
Base::Module& ModulesContainer::GetModule(const engine::Container& container) const {
    auto it = m_containerModules.find(&container);
    if (it == m_containerModules.end())
        throw ModuleNotFound("The given key (a module container) was not present in the dictionary.");
    return *it->second.module;
}

Base::Module* ModulesContainer::TryGetExistingModule(const engine::Container& container) const {
    auto it = m_containerModules.find(&container);
    if (it == m_containerModules.end() || it->second.memory.expired()) return nullptr;
    return it->second.module;
}

Base::Module* ModulesContainer::GetActiveModule() const {
    for (const Container& c : m_moduleContainers)
        if (c.Module->IsShowed().Value()) return c.Module;
    return nullptr;
}

}  // namespace Modules::Core::Modules::Scripts::Controller
