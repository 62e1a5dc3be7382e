#include "framework/platform/HttpGet.h"

#include "engine/core/Log.h"

namespace Korvo::Core::Platform {

namespace {
class NoHttpClient final : public IHttpGet {
public:
    void Get(const std::string& url, float, std::function<void(bool)> done) override {
        engine::log::Warning("HttpGet: no HTTP client; the GET to '" + url + "' fails.");
        if (done) done(false);
    }
};
}  // namespace

HttpGet::HttpGet(engine::Runtime&) : m_client(std::make_shared<NoHttpClient>()) {}

HttpGet::~HttpGet() = default;

IHttpGet& HttpGet::Client() const { return *m_client; }

void HttpGet::SetClient(std::shared_ptr<IHttpGet> client) {
    m_client = client ? std::move(client) : std::make_shared<NoHttpClient>();
}

}  // namespace Korvo::Core::Platform
