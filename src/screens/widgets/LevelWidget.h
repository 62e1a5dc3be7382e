#pragma once
// A level label: "Level N" with the player's level number, shown as soon as the widget is made.
#include <string>

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace engine {
class Text;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}

class LevelWidget final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<> {
public:
    static constexpr const char* kFormat = "Level {0}";

    /// Base show; the label := "Level {0}" with the user's CurrentLevelIndex + 1.
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr widgetData = nullptr, bool immediate = false) override;
    void Awake() override;

    static void Describe(engine::TypeBuilder<LevelWidget>& t);

private:
    engine::Handle<engine::Text> m_levelText;
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;  // injected
};
