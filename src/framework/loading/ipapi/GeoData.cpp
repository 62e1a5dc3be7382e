/*
 * Turns the country service's answer into a record and works out the EU and China flags from the
 * code on each call, so they follow SetCountry at once. Parse checks size, syntax, shape and code
 * in that order and reports the first failure.
 */
#include "framework/loading/ipapi/GeoData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"

namespace Modules::Core::IpApi::Data {

namespace {
bool IsCountryCode(const std::string& code) {
    return code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}
}  // namespace

bool GeoData::InEu() const {
    return std::find(EUROPEAN_CONTRIES.begin(), EUROPEAN_CONTRIES.end(), m_country) != EUROPEAN_CONTRIES.end();
}

bool GeoData::InCn() const { return m_country == "CN"; }

std::string GeoData::ToString() const {
    return engine::Format("[PrivacyPoliceGeoData IsInited={0} InEu={1} InCn={2} Country={3}", m_isInited, InEu(), InCn(),
                          m_country);
}

bool GeoData::Parse(std::string_view body, GeoData& out, std::string& problem) {
    if (body.size() > kMaxAnswerBytes) {
        problem = engine::Format("the answer is longer than {0} bytes", kMaxAnswerBytes);
        return false;
    }
    // The last argument turns exceptions off: bad input yields a discarded value, tested next.
    const nlohmann::json document = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (document.is_discarded()) {
        problem = "the answer is not valid JSON";
        return false;
    }
    if (!document.is_object()) {
        problem = "the answer is not a JSON object";
        return false;
    }
    GeoData read;
    const auto cc = document.find("cc");
    if (cc != document.end()) {
        // A missing "cc" is accepted, but null, a number or a lower-case "de" fails the whole
        // answer.
        if (!cc->is_string() || !IsCountryCode(cc->get_ref<const std::string&>())) {
            problem = "the member \"cc\" is not a two-letter country code";
            return false;
        }
        read.m_country = cc->get<std::string>();
    }
    // This replaces the entire record, so IsInited is false afterwards until the caller sets it,
    // as GeoRequest does.
    out = std::move(read);
    return true;
}

}  // namespace Modules::Core::IpApi::Data
