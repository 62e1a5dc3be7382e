/*
 * Feeds the strings of an observable into a text label, after checking that the label exists and
 * is alive.
 */
#include "framework/ui/widgets/UIComponentExtensions.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace Korvo::Core::Ui::Scripts::Extensions {

engine::Disposable UIComponentExtensions::SubscribeToText(const engine::Observable<std::string>& source,
                                                          engine::Text* text) {
    if (!text || !text->IsAlive()) {
        engine::log::Error("ERROR: UIComponentExtensions: SubscribeToText: text is NULL!");
        return {};
    }
    // The callback holds a handle rather than the raw pointer, so a value that finds the label
    // gone is dropped.
    engine::Handle<engine::Text> label(text);
    return source.Subscribe(text, [label](const std::string& value) {
        if (engine::Text* t = label.Get()) t->SetText(value);
    });
}

}  // namespace Korvo::Core::Ui::Scripts::Extensions
