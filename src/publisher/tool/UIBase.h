#pragma once
// The publisher tool's panels: they stay in place under the tool's UI root and are faded in and out through
// the canvas group on their object.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace ZORIDE {

class UIBase : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<UIBase>& t);

    /// Alpha 1, interactable, blocking touches. `data` is the panel's argument as text (may be empty).
    virtual void Show(const std::string& data);
    /// Alpha 0, not interactable, letting touches through.
    virtual void Hide();
    bool IsEnable() const { return isEnable; }

protected:
    /// The canvas group on the same object, looked up once; nullptr (with an error) when there is none.
    engine::CanvasGroup* Group();

private:
    engine::Handle<engine::CanvasGroup> canvasGroup;
    bool m_groupLooked = false;
    bool isEnable = false;
};

/// Shows the number of bonus coins a video granted. Nothing in the code hides it; its close control does.
class CoinAwardPanel final : public UIBase {
public:
    static void Describe(engine::TypeBuilder<CoinAwardPanel>& t);
    /// `data` is the number of coins.
    void Show(const std::string& data) override;
    void Start() override;

private:
    engine::Handle<engine::Text> m_AwardText;
    engine::Handle<engine::Button> m_closeButton;  ///< the close control of the template
};

}  // namespace ZORIDE
