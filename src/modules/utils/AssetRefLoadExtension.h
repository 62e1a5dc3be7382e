#pragma once
// Calls back with the load handle of a catalogue reference, reusing a load already made for it.
#include <functional>
#include <memory>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetRef.h"

namespace Modules::Core::Modules::Scripts::Utils {

class AssetRefLoadExtension {
public:
    /// Several callers of one reference share one load and each is called back once: inside this call when the
    /// load is done already, else when it completes (on the main thread). A failure shows only in the handle
    /// passed on (its status, an empty result), also for a reference without a key, whose load fails on a later
    /// frame (the catalogue logs it), so a caller waiting on the callback is never left waiting. The callback is
    /// dropped when `owner` dies first.
    template <class T>
    static void TryLoadOrCallback(engine::AssetCatalogue& catalogue, const engine::AssetRef<T>& assetReference,
                                  std::function<void(engine::AssetLoad<T>& handle)> callback,
                                  const engine::TrackedObject* owner = nullptr) {
        // The catalogue hands back the operation already in flight (or done) for the same asset and type.
        std::shared_ptr<engine::AssetLoad<T>> handle = assetReference.LoadAsync(catalogue);
        if (!handle) return;
        handle->OnCompleted(
            [handle, callback = std::move(callback)](engine::AssetLoad<T>& done) {
                if (callback) callback(done);
            },
            owner);
    }
};

}  // namespace Modules::Core::Modules::Scripts::Utils
