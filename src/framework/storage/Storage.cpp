/*
 * Moves persisted objects in and out of a preferences store, one JSON text per key. A load builds
 * a fresh record of the class the target reports, fills it from the text and hands it over once
 * the whole text has been read. A text that fails to read is set aside and the target gets a
 * default record, which goes back out through Save. The work is done inside the call itself, so
 * the observable returned carries a finished result and subscribing again repeats nothing.
 */
#include "framework/storage/Storage.h"

#include <cstdlib>
#include <exception>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/reactive/Disposable.h"
#include "framework/storage/IPersistence.h"
#include "framework/storage/RecordJson.h"

namespace Korvo::Storage {

namespace {

constexpr std::string_view kLoadError = "Error on load {0} by key '{1}': {2}\r\n{3}";
constexpr std::string_view kLoadFrame = "   at Korvo.Storage.Storage.Load";

// An observable that hands its one value to each subscriber at once, then completes.
engine::Observable<bool> Just(bool value) {
    return engine::Observable<bool>([value](engine::Observer<bool> o) {
        if (o.onNext) o.onNext(value);
        if (o.onCompleted) o.onCompleted();
        engine::Disposable done = engine::Disposable::Create({});
        done.Dispose();
        return done;
    });
}

// The model's text form: the full name of its registered class (its C++ name when it has none).
std::string ClassName(const IPersistence& model) {
    const std::type_info& type = typeid(model);
    if (const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type)) return info->FullName();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer or null, so the text is copied into name before
    // std::free, which accepts null. When demangling fails the raw name stands in.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

// Where a read stopped, as frames from the innermost out.
std::string ReadTrace(const engine::TypeInfo& record, const std::string& path) {
    // For class A.B and path m_items[2].Value this gives "   at A.B.m_items[2].Value", then the
    // Load frame; with an empty path the class name stands alone.
    std::string trace = "   at " + record.FullName();
    if (!path.empty()) trace += "." + path;
    trace += "\n";
    trace += kLoadFrame;
    return trace;
}

void LogLoadError(const std::string& model, const std::string& key, const std::string& message,
                  const std::string& trace) {
    engine::log::Error(engine::Format(kLoadError, model, key, message, trace));
}

}  // namespace

void Storage::Describe(engine::TypeBuilder<Storage>& t) {
    t.Name("Korvo.Storage.Storage").Interface<IStorage>();
    t.Inject(&Storage::m_preferences);
}

engine::Preferences* Storage::Store() {
    if (m_store) return m_store;
    if (m_preferences) return &m_preferences->Store();
    engine::log::Error("Storage: no preferences store (neither given nor injected)");
    return nullptr;
}

engine::Observable<bool> Storage::HasProperty(const std::string& key) {
    engine::Preferences* store = Store();
    // An empty stored text counts as absent, in line with LoadNow, which treats it as a failed
    // read.
    return Just(store && !store->GetString(key).empty());
}

engine::Observable<bool> Storage::Load(IPersistence& target, const std::string& key) {
    return Just(LoadNow(target, key));
}

bool Storage::LoadNow(IPersistence& target, const std::string& key) {
    const std::string model = ClassName(target);
    const engine::TypeInfo* type = target.Persistence().first;
    if (!type) {
        LogLoadError(model, key, "the model has no record to read into", std::string(kLoadFrame));
        return false;
    }
    // Both the read and the fallback to defaults need type->Create(), so this is settled before
    // the store or the target is changed.
    if (!type->CanCreate()) {
        LogLoadError(model, key, "the record class " + type->FullName() + " cannot be created",
                     std::string(kLoadFrame));
        return false;
    }
    engine::Preferences* store = Store();
    if (!store) return false;

    const std::string text = store->GetString(key);
    // RecordJson::Read can leave its object partly filled when it fails, so it works on a separate
    // record and the target's present one stays whole.
    PersistenceRecord record(*type, type->Create());
    JsonReadError error;
    bool read = false;
    if (text.empty()) {
        error.message = "the stored text is empty";
    } else {
        try {
            read = RecordJson::Read(text, *type, record.Object(), &error);
        } catch (const std::exception& e) {
            error.message = e.what();
            error.path.clear();
        }
    }

    if (!read) {
        LogLoadError(model, key, error.message, ReadTrace(*type, error.path));
        // The player's progress must survive a text we cannot read: keep it beside the key, then go on from the
        // record's defaults, so the next Save writes a valid record.
        if (!text.empty()) {
            // The copy has to be made before the Save below, which replaces the text under key.
            // For key "player" it goes under "player.unreadable".
            const std::string backup = key + std::string(kUnreadableSuffix);
            store->SetString(backup, text);
            engine::log::Warning(engine::Format(
                "Storage: the unreadable text under '{0}' is kept under '{1}'; {2} starts from its defaults", key,
                backup, model));
        }
        try {
            // A second new record, since the first may hold part of the bad text. If the target
            // throws here, the return skips Save and the stored text stays under its key.
            target.SetPersistence(PersistenceRecord(*type, type->Create()));
        } catch (const std::exception& e) {
            LogLoadError(model, key, e.what(), "   at " + model + ".SetPersistence\n" + std::string(kLoadFrame));
            return false;
        }
        // The defaults go under the key at once: otherwise every start reads the same damaged text and logs
        // the same errors until something happens to save the model.
        try {
            Save(target, key);
        } catch (const std::exception& e) {
            engine::log::Error(engine::Format("Storage: the defaults of {0} could not be written under '{1}': {2}",
                                              model, key, e.what()));
        }
        return false;
    }

    try {
        // The text was read in full, so a throw from here on leaves the store as it is: no backup
        // and no defaults are written.
        target.SetPersistence(std::move(record));
    } catch (const std::exception& e) {
        LogLoadError(model, key, e.what(), "   at " + model + ".SetPersistence\n" + std::string(kLoadFrame));
        return false;
    } catch (...) {
        LogLoadError(model, key, "an unknown exception", "   at " + model + ".SetPersistence\n" + std::string(kLoadFrame));
        return false;
    }
    return true;
}

void Storage::Save(const IPersistence& source, const std::string& key) {
    const auto [type, object] = source.Persistence();
    if (!type || !object) {
        engine::log::Error(engine::Format("Storage: Save({0}, '{1}'): the model has no record; nothing is written",
                                          ClassName(source), key));
        return;
    }
    engine::Preferences* store = Store();
    if (!store) return;
    // The text is complete before SetString is called, so a throw while building it leaves the
    // earlier text in place.
    store->SetString(key, RecordJson::Write(*type, object));
}

}  // namespace Korvo::Storage
