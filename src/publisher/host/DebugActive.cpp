/*
 * Ties two scene components to the host's debug menu flag, which each asks for once, in Start. FPS
 * then gathers frames and unscaled time in Update and writes their quotient to its text.
 */
#include "publisher/host/DebugActive.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Text.h"
#include "publisher/host/CallActivity.h"

namespace Publisher {

void DebugActive::Describe(engine::TypeBuilder<DebugActive>& t) { t.Name("DebugActive").Base<engine::Component>(); }

void DebugActive::Start() { Object().SetActive(ZORIDE::CallActivity::DebugMenu(Rt())); }

FPS::FPS() { SetTicks(engine::kTickUpdate); }

void FPS::Describe(engine::TypeBuilder<FPS>& t) {
    t.Name("FPS").Base<engine::Component>();
    t.Field("FpsText", &FPS::FpsText);
}

void FPS::Start() {
    if (engine::Text* text = FpsText.Get(); text && !ZORIDE::CallActivity::DebugMenu(Rt()))
        text->Object().SetActive(false);
}

void FPS::Update() {
    time += Rt().Time().UnscaledDeltaTime();
    ++frameCount;
    if (time < 1.0f) return;
    // Dividing by the real span keeps a late frame honest: 30 frames in 1.2 s show "25.00", not
    // 30.
    if (engine::Text* text = FpsText.Get()) text->SetText(engine::Format("{0:F2}", frameCount / time));
    time = 0.0f;
    frameCount = 0;
}

}  // namespace Publisher
