#pragma once
// The base of the framework popups: a panel with a typed data record.
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "framework/ui/UIPanel.h"

namespace Korvo::Modules::Core::UI::MessageBoards {

/// T derives UIPanelData. A null record gives a null Data; a record of another class is a programming error
/// and throws std::bad_cast.
template <class T>
class UIMessageBoard : public ::Korvo::Core::UI::UIPanel {
    static_assert(std::is_base_of_v<::Korvo::Core::UI::UIPanelData, T>, "UIMessageBoard<T> needs T derived from UIPanelData");

public:
    /// The current record; null when none.
    const std::shared_ptr<T>& Data() const { return m_data; }

    void Initialize(::Korvo::Core::UI::UIPanelDataPtr data = nullptr) override {
        m_data = CastData(data);
        UIPanel::Initialize(std::move(data));
    }
    void UpdatePanel(::Korvo::Core::UI::UIPanelDataPtr data = nullptr) override {
        m_data = CastData(data);
        UIPanel::UpdatePanel(std::move(data));
    }
    void DeInitialize() override {
        UIPanel::DeInitialize();
        m_data.reset();
    }

private:
    std::shared_ptr<T> CastData(const ::Korvo::Core::UI::UIPanelDataPtr& data) const {
        if (!data) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(data);
        if (!typed) ::Korvo::Core::UI::detail::ThrowWrongPanelData(*this, *data, typeid(T));
        return typed;
    }

    std::shared_ptr<T> m_data;
};

}  // namespace Korvo::Modules::Core::UI::MessageBoards
