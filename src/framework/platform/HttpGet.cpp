#include "framework/platform/HttpGet.h"

#include "engine/platform/HttpClient.h"
#include "engine/time/Runtime.h"

namespace Korvo::Core::Platform {

namespace {
// The engine's HTTP client: success exactly when the request completed with a 2xx answer.
class EngineHttpGet final : public IHttpGet {
public:
    explicit EngineHttpGet(engine::Runtime& runtime) : m_client(runtime.Get<engine::HttpClient>()) {}
    void Get(const std::string& url, float timeoutSeconds, std::function<void(bool)> done) override {
        m_client.Get(url, timeoutSeconds, {}, [done = std::move(done)](const engine::HttpResponse& response) {
            if (done) done(response.IsSuccess());
        });
    }

private:
    engine::HttpClient& m_client;
};
}  // namespace

HttpGet::HttpGet(engine::Runtime& runtime) : m_runtime(runtime), m_client(std::make_shared<EngineHttpGet>(runtime)) {}

HttpGet::~HttpGet() = default;

IHttpGet& HttpGet::Client() const { return *m_client; }

void HttpGet::SetClient(std::shared_ptr<IHttpGet> client) {
    m_client = client ? std::move(client) : std::make_shared<EngineHttpGet>(m_runtime);
}

}  // namespace Korvo::Core::Platform
