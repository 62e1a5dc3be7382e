#pragma once
// The storage contract of persisted objects: one JSON text per object in the preferences store.
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/reactive/Observable.h"

namespace Korvo::Storage {

class IPersistence;

/// Every operation completes inside the call; an observable result delivers its one value to each subscriber
/// at once, on subscribe, and then completes.
class IStorage {
public:
    virtual ~IStorage() = default;

    /// True when the store holds a non-empty string under `key`.
    virtual engine::Observable<bool> HasProperty(const std::string& key) = 0;
    /// Reads the text under `key` into a new record of the run-time class of target's current record and hands
    /// it to the target. False when the text could not be read or the target's post-load steps failed.
    virtual engine::Observable<bool> Load(IPersistence& target, const std::string& key) = 0;
    /// Writes the source's record under `key`, replacing any earlier text. Requests no flush.
    virtual void Save(const IPersistence& source, const std::string& key) = 0;

    static void Describe(engine::TypeBuilder<IStorage>& t) { t.Name("Korvo.Storage.IStorage"); }
};

}  // namespace Korvo::Storage
