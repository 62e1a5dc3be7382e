/*
 * Fills the project container with the publisher's services, most of them through BindOver, which
 * is given a class and the services that go with it. The game's own ads are bound last, under a
 * separate id, and are reached through StaticInstances when they are resolved.
 */
#include "publisher/PublisherServices.h"

#include "engine/data/Preferences.h"
#include "engine/di/BindOver.h"
#include "engine/di/Container.h"
#include "engine/platform/ApplicationState.h"
#include "engine/platform/audio/AudioSystem.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "publisher/ads/AdManager.h"
#include "publisher/ads/CallBackADS.h"
#include "publisher/analytics/TJ.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/bridge/ADPlatform.h"
#include "publisher/bridge/Singletons.h"
#include "publisher/bridge/Sound.h"
#include "publisher/host/CallActivity.h"
#include "publisher/host/ZvPrefs.h"
#include "publisher/singletons/StaticInstance.h"

namespace Publisher {

void BindPublisherServices(engine::Container& project) {
    using engine::BindOver;
    // The first service bound below doubles as the mark that this function has run. If its binding
    // is moved elsewhere, this test no longer tells a second call from the first.
    if (project.HasBinding<Zv::Extend::Singletons>()) return;
    BindOver<Zv::Extend::Singletons, engine::SceneWorld, engine::Container>(project);
    BindOver<Zv::Extend::Sound, engine::AudioSystem>(project);
    project.Bind<Zv::ADPc::Statics>().AsSingle();
    BindOver<StaticInstances, engine::SceneWorld, engine::Container>(project);
    BindOver<ZvPrefs, engine::PreferencesService>(project);
    BindOver<ZORIDE::CallActivity, engine::ApplicationState, engine::PreferencesService, Zv::Extend::Singletons>(
        project);
    BindOver<TJ, engine::PreferencesService, Zv::Extend::Singletons>(project);
    BindOver<ZORIDE::AdManager, engine::Runtime, engine::PreferencesService, ZORIDE::CallActivity, TJ,
             Zv::Extend::Singletons, StaticInstances>(project);
    BindOver<ZORIDE::AudioSave, engine::PreferencesService, engine::AudioSystem>(project);
    project.Bind<Korvo::Core::Platform::Interfaces::IAds>()
        .WithId(kCallBackAdsId)
        .FromMethod([](engine::Container& c) -> Korvo::Core::Platform::Interfaces::IAds* {
            // Runs at resolve time, not while binding. If StaticInstances resolves to null, the
            // ads resolve to null too instead of being reached through a null pointer.
            auto* instances = c.Resolve<StaticInstances>();
            return instances ? &CallBackADS::Instance(*instances) : nullptr;
        });
}

}  // namespace Publisher
