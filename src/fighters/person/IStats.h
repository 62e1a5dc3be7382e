#pragma once
// What a fighter offers to the floating name labels: its name, side, life and where the label goes.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Transform;
}

namespace Mono::Person {

class IStats {
public:
    virtual ~IStats() = default;
    virtual std::string Nickname() const = 0;
    virtual bool IsMe() const = 0;
    virtual bool IsAlive() const = 0;
    virtual bool GetIsActive() const = 0;
    virtual void SetIsActive(bool active) = 0;
    virtual engine::Transform& Transform() = 0;
    /// The label's anchor in the world.
    virtual engine::Vec3 GetGlobalPosition() const = 0;
    /// The anchor in the main camera's screen pixels (z = depth); zero without a main camera.
    virtual engine::Vec3 GetScreenPosition() const = 0;
    /// The anchor in the main camera's viewport units (z = depth); zero without a main camera.
    virtual engine::Vec3 GetViewportPosition() const = 0;
    virtual std::string GetCountryCode() = 0;

    static void Describe(engine::TypeBuilder<IStats>& t) { t.Name("Mono.Person.IStats"); }
};

/// The country codes of the label flags, in their table order.
inline constexpr std::array<std::string_view, 47> kCountryCodes = {
    "AE", "AR", "AT", "AU", "BE", "BR", "CH", "CL", "CN", "CO", "CZ", "DE", "DK", "ES", "FI", "FR",
    "GB", "GE", "GR", "HK", "ID", "IE", "IL", "IN", "IT", "JM", "JP", "KR", "MX", "MY", "NL", "NO",
    "PE", "PH", "PL", "PT", "RO", "RU", "SE", "SG", "TH", "TR", "TW", "UA", "US", "VN", "ZA"};

}  // namespace Mono::Person
