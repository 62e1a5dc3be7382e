#pragma once
// The country the device is in, as the start-up look-up found it, with two derived flags.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/TypeRegistry.h"

namespace Modules::Core::IpApi::Data {

/// One shared instance in the container that IpApiInstaller fills.
class GeoData {
public:
    /// The countries for which InEu holds, in this order.
    static constexpr std::array<std::string_view, 28> EUROPEAN_CONTRIES = {
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE",
        "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB"};
    /// The longest answer Parse reads; a country answer is a few hundred bytes.
    static constexpr std::size_t kMaxAnswerBytes = 64u * 1024u;

    /// An answer was received; false at construction.
    bool IsInited() const { return m_isInited; }
    void SetIsInited(bool value) { m_isInited = value; }
    /// Two-letter country code; "none" until an answer names one.
    const std::string& Country() const { return m_country; }
    void SetCountry(std::string country) { m_country = std::move(country); }

    /// Country is one of EUROPEAN_CONTRIES (exact, case-sensitive).
    bool InEu() const;
    /// Country is "CN".
    bool InCn() const;
    /// "[PrivacyPoliceGeoData IsInited=True InEu=True InCn=False Country=DE".
    std::string ToString() const;

    /// Reads the country service's answer: a JSON object whose member "cc" holds the code. Without "cc" the
    /// record keeps "none". False, with `problem` set and `out` untouched, when the answer is not a JSON
    /// object, is longer than kMaxAnswerBytes, or has a "cc" that is not two letters A to Z. `problem` never
    /// quotes the answer.
    static bool Parse(std::string_view body, GeoData& out, std::string& problem);

    static void Describe(engine::TypeBuilder<GeoData>& t) { t.Name("Modules.Core.IpApi.Data.GeoData"); }

private:
    bool m_isInited = false;
    std::string m_country = "none";
};

}  // namespace Modules::Core::IpApi::Data
