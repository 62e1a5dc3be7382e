#pragma once
// Binding a text label to a stream of strings.
#include <string>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"

namespace engine {
class Text;
}

namespace Korvo::Core::Ui::Scripts::Extensions {

class UIComponentExtensions {
public:
    /// Every value `source` delivers becomes the text of `text` until the returned subscription is disposed
    /// or the label is destroyed. A null label is an error in the log and gives an empty subscription.
    static engine::Disposable SubscribeToText(const engine::Observable<std::string>& source, engine::Text* text);
};

}  // namespace Korvo::Core::Ui::Scripts::Extensions
