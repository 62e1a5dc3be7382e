/*
 * Bundles the arguments of one panel request so that it can be stored and read later. Strings,
 * data and callback are taken by value and moved in, and afterwards only const getters expose
 * them. The record carries out nothing itself: its holder looks at Type() and picks the fields
 * that apply. Whatever a constructor does not take stays empty, null or false.
 */
#pragma once
// A record describing one panel operation (kept for callers that queue operations; the manager does not use it).
#include <functional>
#include <string>
#include <utility>

#include "framework/ui/UIPanelData.h"

namespace engine {
class Container;
}

namespace Korvo::Core::UI {

class UIPanelOperation {
public:
    // The type is stored as given and is not checked against the constructor used, so the caller
    // must pair the two correctly.
    enum class OperationType : std::int32_t { ShowPanel = 1, HidePanel = 2, UpdatePanel = 3, ChangePanel = 4, LoadPanel = 5 };

    UIPanelOperation(OperationType type, std::string panelId, UIPanelDataPtr data, engine::Container* injectContainer,
                     std::function<void()> completeAction, bool isInstanceAnim)
        : m_type(type), m_panelId(std::move(panelId)), m_data(std::move(data)), m_injectContainer(injectContainer),
          m_completeAction(std::move(completeAction)), m_isInstanceAnim(isInstanceAnim) {}
    UIPanelOperation(OperationType type, std::string panelId, std::function<void()> completeAction, bool isInstanceAnim)
        : m_type(type), m_panelId(std::move(panelId)), m_completeAction(std::move(completeAction)),
          m_isInstanceAnim(isInstanceAnim) {}
    // The panel to hide comes first: passing "A", "B" gives HidePanelId() "A" and PanelId() "B".
    // Both are strings, so swapping them still compiles.
    UIPanelOperation(OperationType type, std::string hidePanelId, std::string panelId, UIPanelDataPtr data,
                     engine::Container* injectContainer, std::function<void()> completeAction, bool isInstanceAnim)
        : m_type(type), m_panelId(std::move(panelId)), m_hidePanelId(std::move(hidePanelId)), m_data(std::move(data)),
          m_injectContainer(injectContainer), m_completeAction(std::move(completeAction)),
          m_isInstanceAnim(isInstanceAnim) {}
    UIPanelOperation(OperationType type, std::string panelId, UIPanelDataPtr data)
        : m_type(type), m_panelId(std::move(panelId)), m_data(std::move(data)) {}

    OperationType Type() const { return m_type; }
    const std::string& PanelId() const { return m_panelId; }
    const std::string& HidePanelId() const { return m_hidePanelId; }
    const UIPanelDataPtr& Data() const { return m_data; }
    engine::Container* InjectContainer() const { return m_injectContainer; }
    // Empty when no callback was given, as with the three-argument constructor; test it before
    // calling, since invoking an empty std::function throws.
    const std::function<void()>& CompleteAction() const { return m_completeAction; }
    bool IsInstanceAnim() const { return m_isInstanceAnim; }

private:
    OperationType m_type;
    std::string m_panelId;
    std::string m_hidePanelId;
    UIPanelDataPtr m_data;
    // Not owned: the container must outlive any use made of it through this record.
    engine::Container* m_injectContainer = nullptr;
    std::function<void()> m_completeAction;
    bool m_isInstanceAnim = false;
};

}  // namespace Korvo::Core::UI
