/*
 * Fills the type registry with the engine's own types in one pass, so that code which finds a type
 * through the registry can meet them. It works by asking for the description of one type after
 * another and dropping the result, since the asking is what registers. The pass takes no runtime
 * and keeps nothing itself; the registry holds the outcome.
 */
#include "engine/EngineTypes.h"

#include "engine/LayerSettings.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IKTargets.h"
#include "engine/anim/RotationConstraint.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/StateDrivenCamera.h"
#include "engine/cameras/TargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/Installer.h"
#include "engine/di/LifecycleContracts.h"
#include "engine/di/TemplateContext.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/LocalizedText.h"
#include "engine/platform/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Asking again for a type that is already registered just returns its description, so a type may
// also be requested elsewhere, before or after this call. An engine type left out of the list
// stays unregistered until some other code asks for it, so add new ones here.
void RegisterEngineTypes() {
    TypeOf<Component>();
    TypeOf<TemplateContext>();
    TypeOf<InstallerComponent>();
    // Lifecycle interfaces are registered beside the concrete classes, so the list is not limited
    // to what can be attached to a scene object.
    TypeOf<di::IInitializable>();
    TypeOf<di::IDisposable>();
    TypeOf<Animator>();
    TypeOf<StateMachineBehaviour>();
    TypeOf<Renderer>();
    TypeOf<MeshFilter>();
    TypeOf<MeshRenderer>();
    TypeOf<SkinnedMeshRenderer>();
    TypeOf<Camera>();
    TypeOf<Light>();
    TypeOf<VirtualCameraBase>();
    TypeOf<VirtualCamera>();
    TypeOf<StateDrivenCamera>();
    TypeOf<TargetGroup>();
    TypeOf<CameraBrain>();
    TypeOf<ParticleSystem>();
    TypeOf<LineRenderer>();
    TypeOf<RotationConstraint>();
    TypeOf<IKTargets>();
    TypeOf<RectTransform>();
    TypeOf<Canvas>();
    TypeOf<CanvasScaler>();
    TypeOf<CanvasGroup>();
    TypeOf<Image>();
    TypeOf<RawImage>();
    TypeOf<Text>();
    TypeOf<Outline>();
    TypeOf<Button>();
    TypeOf<Toggle>();
    TypeOf<ToggleGroup>();
    TypeOf<Slider>();
    TypeOf<RectMask2D>();
    TypeOf<ScrollRect>();
    TypeOf<ContentSizeFitter>();
    TypeOf<LayoutElement>();
    TypeOf<HorizontalLayoutGroup>();
    TypeOf<VerticalLayoutGroup>();
    TypeOf<GridLayoutGroup>();
    TypeOf<SafeAreaFitter>();
    TypeOf<DebugConsoleConfig>();
    TypeOf<DesktopHostPlacement>();
    TypeOf<DesktopHostSettings>();
    // Nested value types need their own entry, as registering the enclosing type is a separate
    // request. The list names the nested one first, here and for LayerSettings::Entry and
    // PhysicsSettings::LayerCollision.
    TypeOf<LocalizedText::Parameter>();
    TypeOf<LocalizedText>();
    TypeOf<LayerSettings::Entry>();
    TypeOf<LayerSettings>();
    TypeOf<Rigidbody>();
    TypeOf<Collider>();
    TypeOf<BoxCollider>();
    TypeOf<SphereCollider>();
    TypeOf<CapsuleCollider>();
    TypeOf<MeshCollider>();
    TypeOf<Joint>();
    TypeOf<CharacterJoint>();
    TypeOf<FixedJoint>();
    TypeOf<PhysicsSettings::LayerCollision>();
    TypeOf<PhysicsSettings>();
    TypeOf<AudioSource>();
}

}  // namespace engine
