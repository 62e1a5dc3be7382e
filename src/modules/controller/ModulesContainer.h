#pragma once
// The registry of the modules loaded at the moment: one record per module, in registration order, with maps
// by module, by module class name and by the module's container.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "modules/base/Module.h"

namespace engine {
class Container;
}

namespace Modules::Core::Modules::Scripts::UI {
class DependedUiBase;
class ModuleViewBase;
}  // namespace Modules::Core::Modules::Scripts::UI

namespace Modules::Core::Modules::Scripts::Controller {

/// Thrown by the lookups that must find something: "{0} '{1}' not found", or the map's key error.
class ModuleNotFound : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

/// The registry record of one loaded module.
class Container {
public:
    Base::Module* Module = nullptr;
    UI::ModuleViewBase* View = nullptr;  ///< null when the module has none
    UI::DependedUiBase* Ui = nullptr;    ///< null when the module has none

    static void Describe(engine::TypeBuilder<Container>& t) { t.Name("Modules.Core.Modules.Scripts.Controller.Container"); }
};

class ModulesContainer {
public:
    /// Adds the record to the list and the maps. A second module of an already registered class throws
    /// std::invalid_argument (duplicate key) and changes nothing.
    void AddModuleFromContainer(engine::Container& container, const Container& record);
    /// Removes the record of that module container; unknown containers are ignored.
    void RemoveContainer(engine::Container& container);

    /// The first record in registration order whose module class name is `moduleName`; null when none.
    const Container* TryGetContainer(std::string_view moduleName) const;
    Base::Module* TryGetModule(std::string_view moduleName) const;
    /// As the try forms; a miss throws ModuleNotFound("Module 'X' not found").
    Base::Module& GetModule(std::string_view moduleName) const;
    const Container& GetContainer(std::string_view moduleName) const;
    /// The record of a registered module; a miss throws ModuleNotFound.
    const Container& GetContainer(const Base::Module& module) const;
    /// The module held by a module container; a miss throws ModuleNotFound.
    Base::Module& GetModule(const engine::Container& container) const;
    /// The module held by a module container while its memory stands (also when it was destroyed in this
    /// frame); null when none is registered or it is gone.
    Base::Module* TryGetExistingModule(const engine::Container& container) const;
    /// The earliest registered module that is shown; null when none is.
    Base::Module* GetActiveModule() const;
    /// The registered modules of class T, in registration order.
    template <class T>
    std::vector<T*> GetModulesRealisation() const {
        std::vector<T*> out;
        for (const Container& c : m_moduleContainers)
            if (auto* typed = dynamic_cast<T*>(c.Module)) out.push_back(typed);
        return out;
    }
    std::size_t ModuleContainersCount() const { return m_moduleContainers.size(); }

    static void Describe(engine::TypeBuilder<ModulesContainer>& t);

private:
    std::vector<Container> m_moduleContainers;
    std::unordered_map<std::string, Container> m_moduleNameContainerMap;
    std::unordered_map<const Base::Module*, Container> m_moduleContainerMap;
    struct Held {
        Base::Module* module;                // the key of the other maps, also after the module is gone
        std::weak_ptr<const void> memory;    // expires when the module's memory is freed
    };
    std::unordered_map<const engine::Container*, Held> m_containerModules;
};

}  // namespace Modules::Core::Modules::Scripts::Controller
