#pragma once
// The catalogue of content files: indexes their headers, finds them by GUID, address or label, and loads them.
//
// Every content file is JSON with "guid" (32 hex digits), "name", an optional "address", optional "labels",
// a "type" and a body; glTF model data (.glb, .gltf, .bin) is not indexed: the model file that names it reads
// it. Index() reads the header fields only; a load reads the whole file. Loads complete on a later frame, on
// the main thread (a Streams-stage hook); a load of an asset already loaded completes inside the call, and a
// load of the same asset as the same type while one is in flight hands back that operation.
// Loaded assets stay loaded for the run.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetLoad.h"

namespace engine {

class AssetKinds;
class Runtime;

class AssetCatalogue {
public:
    explicit AssetCatalogue(Runtime& runtime);
    ~AssetCatalogue();
    AssetCatalogue(const AssetCatalogue&) = delete;
    AssetCatalogue& operator=(const AssetCatalogue&) = delete;

    Runtime& Rt() const { return m_runtime; }
    /// The runtime's asset kinds (the classes content types load as, and their field readers).
    AssetKinds& Kinds() const { return m_kinds; }

    /// Adds every ".json" file below `root` (recursively, in path order; hidden files and folders are
    /// skipped; other files are data that content files name, such as a sound's WAV file).
    /// Malformed headers and duplicate GUIDs or addresses are errors naming the file, and the file is left
    /// out. Linked folders are followed. May be called for several roots. False when `root` is not a folder.
    bool Index(const std::filesystem::path& root);
    /// Every error Index reported, in order.
    const std::vector<std::string>& IndexProblems() const { return m_indexProblems; }

    std::size_t Count() const { return m_locations.size(); }
    /// Every indexed file, in index order.
    std::vector<const AssetLocation*> Locations() const;
    /// nullptr when no file has it (GUIDs match in either case).
    const AssetLocation* FindByGuid(std::string_view guid) const;
    const AssetLocation* FindByAddress(std::string_view address) const;
    /// A GUID, else an address; nullptr when neither matches.
    const AssetLocation* Find(std::string_view key) const;
    bool IsValidKey(std::string_view key) const { return Find(key) != nullptr; }
    /// Every file with the label, in index order (empty for an unknown label).
    std::vector<const AssetLocation*> LocationsOfLabel(std::string_view label) const;

    /// Loads the asset with this GUID or address as a T (an Asset class or a registered config class).
    template <class T = Asset>
    std::shared_ptr<AssetLoad<T>> LoadAsync(std::string_view key) {
        return std::static_pointer_cast<AssetLoad<T>>(Request(Find(key), key, typeid(T), &MakeLoad<T>));
    }
    template <class T = Asset>
    std::shared_ptr<AssetLoad<T>> LoadAsync(const AssetLocation& location) {
        return std::static_pointer_cast<AssetLoad<T>>(Request(&location, location.guid, typeid(T), &MakeLoad<T>));
    }
    /// Loads every asset of the label as a T. Completes inside the call when all of them are loaded already
    /// (an unknown or empty label succeeds at once with no results). Each call makes a new list operation; the
    /// loads of the single assets are shared as LoadAsync shares them.
    template <class T = Asset>
    std::shared_ptr<AssetListLoad<T>> LoadLabelAsync(std::string_view label) {
        std::vector<std::shared_ptr<AssetLoad<T>>> parts;
        for (const AssetLocation* loc : LocationsOfLabel(label)) parts.push_back(LoadAsync<T>(*loc));
        auto list = std::make_shared<AssetListLoad<T>>(std::string(label), std::move(parts));
        const std::string typeName = AssetTraits<T>::TypeName();
        std::weak_ptr<AssetListLoad<T>> weak = list;
        for (const auto& p : list->Parts())
            p->OnCompleted([weak, typeName](AssetLoad<T>&) {
                if (auto l = weak.lock()) l->Check(typeName);
            });
        list->Check(typeName);
        return list;
    }

    /// Loads at once, on this call: for built-in resources, references read from content, and tools. nullptr
    /// (with the reason, starting with the file name, in `error` when given) when the file cannot be used.
    /// Nothing is logged.
    Asset* LoadNow(const AssetLocation& location, std::string* error = nullptr);
    /// The loaded asset with this GUID or address; nullptr when it is not loaded (yet).
    Asset* FindLoaded(std::string_view key) const;
    bool IsLoaded(std::string_view key) const { return FindLoaded(key) != nullptr; }

    /// Grows each time Index adds files; lets users of the index notice changes.
    std::uint32_t Generation() const { return m_generation; }

private:
    using LoadFactory = std::shared_ptr<AssetLoadBase> (*)(std::string key);
    template <class T>
    static std::shared_ptr<AssetLoadBase> MakeLoad(std::string key) {
        return std::make_shared<AssetLoad<T>>(std::move(key), AssetTraits<T>::TypeName());
    }

    struct Pending {
        std::shared_ptr<AssetLoadBase> op;
        const AssetLocation* location;  // nullptr: the key matched nothing
        std::type_index type;
        std::int64_t frame;             // requested in this frame; completes in a later one
    };

    std::shared_ptr<AssetLoadBase> Request(const AssetLocation* location, std::string_view key, std::type_index type,
                                           LoadFactory make);
    void ProcessPending();
    void IndexFile(const std::filesystem::path& file);
    void IndexProblem(const std::string& text);

    Runtime& m_runtime;
    AssetKinds& m_kinds;
    std::vector<std::unique_ptr<AssetLocation>> m_locations;
    std::unordered_map<std::string, const AssetLocation*> m_byGuid;
    std::unordered_map<std::string, const AssetLocation*> m_byAddress;
    std::map<std::string, std::vector<const AssetLocation*>, std::less<>> m_byLabel;
    std::vector<std::string> m_indexProblems;
    std::unordered_map<std::string, std::unique_ptr<Asset>> m_loaded;  // by GUID
    std::unordered_map<std::string, Asset*> m_loading;                  // being read now (references may meet them)
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<AssetLoadBase>> m_ops;  // by GUID and type
    std::vector<Pending> m_pending;
    std::uint32_t m_generation = 0;
};

}  // namespace engine
