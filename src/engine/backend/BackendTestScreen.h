#pragma once
// A one-screen UI for checking a backend end to end: a canvas with a background panel, a title and a green
// "Tap me" button whose click changes its label to "Tapped!".
#include "engine/core/Handle.h"

namespace engine {

class Button;
class Image;
class Runtime;
class SceneObject;
class Text;

/// What the builder made, for checks and scripts.
struct BackendTestScreen {
    Handle<SceneObject> root;   ///< the canvas object ("BackendTestScreen")
    Handle<Image> background;   ///< the pale rounded panel behind the title and the button
    Handle<Text> title;         ///< "PoseFight" with a coloured run
    Handle<Button> button;      ///< the green button ("TapButton")
    Handle<Text> buttonLabel;   ///< "Tap me", then "Tapped!" after a click
};

/// Builds the screen at the root of the runtime's world, laid out for the 1080x1920 reference resolution.
BackendTestScreen BuildBackendTestScreen(Runtime& runtime);

}  // namespace engine
