#pragma once
// An announcer line: the message in its colour jumps into place and shakes. Nothing in the game makes its
// data yet, so nothing shows it.
#include <string>

#include "engine/core/HandleField.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIPanelData.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace engine {
class Text;
}

class AnnouncerWidgetData final : public Korvo::Core::UI::UIPanelData {
public:
    std::string Message;
    engine::Color Color{1.0f};

    static void Describe(engine::TypeBuilder<AnnouncerWidgetData>& t);
};

class AnnouncerWidget final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<AnnouncerWidgetData> {
public:
    static constexpr float kJumpShare = 0.15f;     ///< of the screen height in pixels
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kShakeSeconds = 0.5f;

    /// The text := Message in Color; it jumps from where it is to its local origin (one hop, 0.5 s), then its
    /// scale shakes for 0.5 s (strength 0.5, vibrato 5, randomness 60, no fade-out).
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr widgetData = nullptr, bool immediate = false) override;

    static void Describe(engine::TypeBuilder<AnnouncerWidget>& t);

private:
    engine::Handle<engine::Text> m_text;
    engine::Sequence m_sequence;
};
