#pragma once
// HTTP GET as the framework needs it: a request that ends in success or failure. A service of the project
// container holds the client; the platform's HTTP client is plugged in through SetClient.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class HttpClient;
}

namespace Korvo::Core::Platform {

class IHttpGet {
public:
    virtual ~IHttpGet() = default;
    /// Sends a GET to `url`, giving up after `timeoutSeconds`. Calls `done` exactly once on the main thread:
    /// true when the request completed without a connection, protocol (HTTP status) or data-processing error.
    virtual void Get(const std::string& url, float timeoutSeconds, std::function<void(bool success)> done) = 0;
};

/// The project's HTTP client (bound in the project container): the engine's HttpClient unless replaced (tests
/// may plug in their own).
class HttpGet {
public:
    explicit HttpGet(engine::HttpClient& client);
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    IHttpGet& Client() const;
    /// Replaces the client; null goes back to the engine's client.
    void SetClient(std::shared_ptr<IHttpGet> client);

private:
    engine::HttpClient& m_engineClient;
    std::shared_ptr<IHttpGet> m_client;
};

}  // namespace Korvo::Core::Platform
