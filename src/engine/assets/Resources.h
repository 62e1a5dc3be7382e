#pragma once
// Built-in resources: content files whose "address" is "Resources/<path>", loaded at once by path.
//
//   auto* configs = Resources::Load<CoreLoaderConfigs>(rt, "CoreLoaderConfigs");
//   auto* manager = Resources::Load<TemplateAsset>(rt, "UI/YQUIManager");
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine {

class Runtime;

class Resources {
public:
    /// The address prefix that makes a content file a built-in resource.
    static constexpr std::string_view kAddressPrefix = "Resources/";

    /// The resource at `path` (loaded inside this call through the runtime's catalogue); nullptr, with an
    /// error naming the path, when there is none or it cannot be loaded.
    static Asset* Load(Runtime& runtime, std::string_view path);
    /// The same as a T (an Asset class or a registered config class); nullptr, with an error, when the
    /// resource is not a T.
    template <class T>
    static T* Load(Runtime& runtime, std::string_view path) {
        Asset* asset = Load(runtime, path);
        if (!asset) return nullptr;
        T* typed = AssetTraits<T>::Cast(asset);
        if (!typed) WrongType(path, *asset, AssetTraits<T>::TypeName());
        return typed;
    }

    /// True when a content file has the resource's address (for optional resources: no error either way).
    static bool Exists(Runtime& runtime, std::string_view path);

private:
    static void WrongType(std::string_view path, const Asset& asset, const std::string& wanted);
};

}  // namespace engine
