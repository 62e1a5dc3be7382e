#pragma once
// Panel tables: maps from a panel class's full name to the asset GUID of its template, and the list of tables
// the panel manager reads when it initialises.
#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace Korvo::Core::UI {

/// Panel class full name ("UI.Panels.GamePanel") to template GUID (32 lower-case hex digits).
using PanelGuidMap = std::map<std::string, std::string, std::less<>>;

/// Marker of a panel table class: derive from it and give the class a static `const PanelGuidMap Panels`.
struct UIPanelsGuidProviderAttribute {};

/// A class marked as a panel table whose static `Panels` is a PanelGuidMap (checked when it is added).
template <class T>
concept UIPanelsGuidProviderClass = std::is_base_of_v<UIPanelsGuidProviderAttribute, T> && requires {
    { T::Panels } -> std::convertible_to<const PanelGuidMap&>;
};

/// The marked panel tables of the project (bound in the project container), in the order the panel manager
/// merges them: the first table that names a class wins. It starts empty; the game hands its table `UIPanels`
/// to it at start-up, before the panel manager initialises, and tests add their own. With no table at all the
/// manager falls back to the framework's own `Dizo.UI.UIPanels`.
class UIPanelsGuidProviders {
public:
    struct Provider {
        std::string name;  ///< the table class's name, for messages
        const PanelGuidMap* panels;
    };

    /// Appends the table class T.
    template <UIPanelsGuidProviderClass T>
    void Add(std::string name) {
        m_providers.push_back(Provider{std::move(name), &T::Panels});
    }
    /// Removes every table.
    void Clear() { m_providers.clear(); }
    const std::vector<Provider>& Providers() const { return m_providers; }

private:
    std::vector<Provider> m_providers;
};

}  // namespace Korvo::Core::UI

namespace Dizo::UI {

/// The framework's own table (not marked): used only when no marked table exists.
class UIPanels {
public:
    static const Korvo::Core::UI::PanelGuidMap Panels;
};

}  // namespace Dizo::UI
