#pragma once
// Debug pieces that show only where the host's debug menu is on: an object switched on or off at start, and
// a frame-rate text.
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace Publisher {

/// Switches its own object on when the debug menu is on, off otherwise (on start).
class DebugActive final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<DebugActive>& t);
    void Start() override;
};

/// Shows the frames per second of unscaled time, two decimals, once a second; hidden without the debug menu.
class FPS final : public engine::Component {
public:
    FPS();
    static void Describe(engine::TypeBuilder<FPS>& t);
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::Text> FpsText;
    float time = 0.0f;
    int frameCount = 0;
};

}  // namespace Publisher
