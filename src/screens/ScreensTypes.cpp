#include "screens/ScreensTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/pose/DummyView.h"
#include "screens/pose/DummyViewElement.h"
#include "screens/widgets/SilhouetteWidget.h"
#include "screens/widgets/SwipeCatcher.h"

namespace Screens {

void RegisterScreensTypes() {
    using engine::TypeOf;
    TypeOf<UI::Widgets::SilhouetteWidgetData>();
    TypeOf<UI::Widgets::SilhouetteWidget>();
    TypeOf<UI::Widgets::SwipeCatcher>();
    TypeOf<UI::Widgets::DummyViewElementItem>();
    TypeOf<UI::Widgets::DummyViewElement>();
    TypeOf<UI::Widgets::DummyView>();
}

}  // namespace Screens
