#pragma once
// The base of every panel and widget data record.
#include <memory>

#include "engine/core/TypeRegistry.h"

namespace Korvo::Core::UI {

/// Made by the caller of a show or update and handed to the panel, which keeps a shared reference.
class UIPanelData {
public:
    virtual ~UIPanelData() = default;

    static void Describe(engine::TypeBuilder<UIPanelData>& t) { t.Name("Korvo.Core.UI.UIPanelData"); }
};

using UIPanelDataPtr = std::shared_ptr<UIPanelData>;

}  // namespace Korvo::Core::UI
