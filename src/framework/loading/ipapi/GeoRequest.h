#pragma once
// One country look-up: up to a number of GETs to the service, one after another without pause, until one
// answers with a record.
#include <algorithm>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/time/Routine.h"
#include "engine/time/Runtime.h"

namespace Korvo::Modules::Core::IpApi {

/// A record of the GeoData kind: read from an answer by `T::Parse(body, out, problem)`, marked with
/// `SetIsInited(true)` when an answer arrived, and named in the log by its `Country()`.
template <class T>
concept GeoRecord = std::default_initializable<T> && requires(T& t, std::string_view body, std::string& problem) {
    { T::Parse(body, t, problem) } -> std::same_as<bool>;
    t.SetIsInited(true);
    { t.Country() } -> std::convertible_to<std::string>;
};

namespace detail {
/// The end of one GET, for a routine to wait on.
struct HttpWait final : engine::IAsyncOperation {
    bool IsDone() const override { return done; }
    engine::HttpResponse response;
    bool done = false;
};
}  // namespace detail

/// Made per look-up and dropped once its result has been read. Its request routines run on the runtime's
/// scheduler and end when it is destroyed.
template <GeoRecord T>
class GeoRequest final : public engine::TrackedObject {
public:
    GeoRequest(engine::Runtime& runtime, engine::HttpClient& http, int requestTimeout, int requestTryCount,
               std::string url)
        : m_runtime(runtime),
          m_http(http),
          m_requestTimeout(requestTimeout),
          m_requestTryCount(requestTryCount),
          m_url(std::move(url)) {}
    ~GeoRequest() override { MarkDead(); }
    GeoRequest(const GeoRequest&) = delete;
    GeoRequest& operator=(const GeoRequest&) = delete;

    /// Await it in a routine (`co_await request.Request();`): starts the first try and resumes once the
    /// look-up is over; then Data() holds the record, or nothing when every try failed.
    engine::Routine Request() {
        DoRequest();
        while (!m_requestCompleted) co_await engine::NextFrame{};
    }
    /// The parsed answer; empty until a request succeeds.
    const std::optional<T>& Data() const { return m_data; }
    /// True once an answer arrived or the last try failed.
    bool IsCompleted() const { return m_requestCompleted; }
    /// Requests started so far.
    unsigned RequestIndex() const { return m_requestIndex; }

    /// Starts one try on the runtime's scheduler and counts it.
    void DoRequest() {
        m_runtime.Tasks().Start(GetRequest(), this);
        ++m_requestIndex;
    }

    /// One try: a GET, then the answer is read; a failed try starts the next one at once while tries remain.
    engine::Routine GetRequest() {
        auto wait = std::make_shared<detail::HttpWait>();
        m_http.Get(m_url, static_cast<float>(m_requestTimeout), {}, [wait](const engine::HttpResponse& r) {
            wait->response = r;
            wait->done = true;
        });
        co_await engine::WaitFor{wait};
        if (wait->response.IsSuccess()) {
            T record;
            std::string problem;
            if (T::Parse(wait->response.body, record, problem)) {
                record.SetIsInited(true);
                m_data = std::move(record);
                m_requestCompleted = true;
                // The answer is outside input: only the code it gave is logged.
                engine::log::Info("Received: " + std::string(m_data->Country()));
                co_return;
            }
            engine::log::Warning(engine::Format("GeoRequest: try {0} of {1} failed: {2}.", m_requestIndex,
                                                std::max(1, m_requestTryCount), problem));
        }
        if (m_requestTryCount < 0 || m_requestIndex >= static_cast<unsigned>(m_requestTryCount)) m_requestCompleted = true;
        else DoRequest();
    }

private:
    engine::Runtime& m_runtime;
    engine::HttpClient& m_http;
    int m_requestTimeout;
    int m_requestTryCount;
    std::string m_url;
    std::optional<T> m_data;
    unsigned m_requestIndex = 0;
    bool m_requestCompleted = false;
};

}  // namespace Korvo::Modules::Core::IpApi
