#pragma once
// HTTP GET for the game: each request runs on the client's helper thread (libcurl underneath, kept out of
// this header) and its result is delivered on the main thread, in the FrameStage::Streams stage of a later
// frame than the request's. Main thread only, except where noted.
//
//   rt.Get<HttpClient>().Get("https://example.com/time", 5.0f, {}, [this](const HttpResponse& r) {
//       if (r.IsSuccess()) UseDate(r.headers.Get("Date"));
//   }, this);  // bound to the component: no answer reaches it once it is destroyed
//
// Transport rules: only http and https addresses are accepted; HTTPS verifies the server's certificate and
// host name against the system's trust store; redirects are not followed (a 3xx answer is delivered as it
// is); a request to a loopback host never goes through a proxy.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Runtime;
class TrackedObject;

/// How a request ended.
enum class HttpResult : std::uint8_t {
    Success,              ///< an answer arrived with a status below 400
    ConnectionError,      ///< no usable answer: refused, unreachable, timed out, TLS failure, bad address
    ProtocolError,        ///< an answer arrived with an HTTP error status (400 and above)
    DataProcessingError,  ///< the answer could not be taken in (a body over HttpClient::kMaxBodyBytes)
};

/// "Success", "ConnectionError", "ProtocolError" or "DataProcessingError".
std::string_view HttpResultName(HttpResult result);

/// Header fields in the order they were added; names compare without regard to ASCII case.
class HttpHeaders {
public:
    using Entry = std::pair<std::string, std::string>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Entry> entries);

    /// Appends a field; a name seen before is kept twice.
    void Add(std::string name, std::string value);
    /// The first value under `name`; nullptr when there is none.
    const std::string* Find(std::string_view name) const;
    /// The first value under `name`; empty when there is none.
    std::string Get(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const std::vector<Entry>& Entries() const { return m_entries; }
    std::size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }

private:
    std::vector<Entry> m_entries;
};

/// The result of one GET.
struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    long status = 0;      ///< the HTTP status code; 0 when no answer arrived
    std::string body;     ///< the body as received (not decoded), also for error statuses
    HttpHeaders headers;  ///< the answer's header fields
    std::string error;    ///< what went wrong, for logs; empty on success

    bool IsSuccess() const { return result == HttpResult::Success; }
};

/// An http or https address as the transport reads it.
struct HttpUrl {
    std::string scheme;  ///< "http" or "https", lower case
    std::string host;    ///< as written, an IPv6 address in brackets ("[::1]")
    int port = 0;        ///< the scheme's default port when none is written
};

/// The scheme, host and port of `url`, parsed the way the transport parses it; nullopt for anything that is
/// not a well-formed http or https address. Safe on any thread.
std::optional<HttpUrl> ParseHttpUrl(std::string_view url);

/// True for "localhost", an IPv4 address in 127.0.0.0/8 and the IPv6 loopback ("::1", "[::1]").
bool IsLoopbackHost(std::string_view host);

/// The runtime's HTTP client (rt.Get<HttpClient>()). Its helper thread starts with the first request; when
/// the runtime is torn down the transfers in flight are stopped, the thread is joined, and results that
/// have not been delivered yet are dropped (their callbacks never run).
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    /// Used for a timeout of 0 or less (or not a number), with a warning.
    static constexpr float kDefaultTimeoutSeconds = 30.0f;
    /// The longest body taken in; a longer one ends the request with DataProcessingError.
    static constexpr std::size_t kMaxBodyBytes = 8u * 1024u * 1024u;

    explicit HttpClient(Runtime& runtime);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Sends a GET to `url` with the extra request `headers`, giving up after `timeoutSeconds` of real time
    /// (connection set-up included). `callback` runs exactly once, on the main thread in the Streams stage of
    /// a later frame than the one the request was made in (never inside this call, never in the same frame
    /// however fast the answer), unless `owner` is given and dies first: then it never runs. An address that
    /// is not http or https, or a header with a line break in it, is refused with a warning and ends as a
    /// ConnectionError in the same way. After the runtime's tear-down has begun, requests are dropped with a
    /// warning and no callback runs.
    void Get(const std::string& url, float timeoutSeconds, const HttpHeaders& headers, Callback callback,
             const TrackedObject* owner = nullptr);

    /// Requests whose answer has not been handed out yet (counted also when their owner has died).
    std::size_t InFlight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
