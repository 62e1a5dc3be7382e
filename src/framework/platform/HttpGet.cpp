/*
 * Passes GET requests to a replaceable client and reduces the answer to success or failure.
 * HttpGet starts with an adapter over the engine's client, and SetClient swaps in another or a
 * fresh adapter, so Client always has an object to return.
 */
#include "framework/platform/HttpGet.h"

#include "engine/platform/HttpClient.h"

namespace Korvo::Core::Platform {

namespace {
// The engine's HTTP client: success exactly when the request completed with a 2xx answer.
class EngineHttpGet final : public IHttpGet {
public:
    explicit EngineHttpGet(engine::HttpClient& client) : m_client(client) {}
    void Get(const std::string& url, float timeoutSeconds, std::function<void(bool)> done) override {
        // The callback owns `done` and does not capture `this`, so it does not need the adapter to
        // be alive when the answer arrives.
        m_client.Get(url, timeoutSeconds, {}, [done = std::move(done)](const engine::HttpResponse& response) {
            // Calling an empty std::function would throw, so a caller may pass none.
            if (done) done(response.IsSuccess());
        });
    }

private:
    engine::HttpClient& m_client;
};
}  // namespace

HttpGet::HttpGet(engine::HttpClient& client)
    : m_engineClient(client), m_client(std::make_shared<EngineHttpGet>(client)) {}

HttpGet::~HttpGet() = default;

IHttpGet& HttpGet::Client() const { return *m_client; }

void HttpGet::SetClient(std::shared_ptr<IHttpGet> client) {
    m_client = client ? std::move(client) : std::make_shared<EngineHttpGet>(m_engineClient);
}

}  // namespace Korvo::Core::Platform
