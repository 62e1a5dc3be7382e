/*
 * Performs HTTP GET requests on one worker thread around a libcurl multi handle and hands the
 * answers back on the main thread. Get files the callback under a new id and checks the request; a
 * refusal goes to `arrived`, a good request to the mutex-guarded `pending` queue, followed by a
 * wake-up. The worker turns each request into a Transfer, lets curl run it and publishes the
 * response to `done`. A hook in the Streams stage then matches answers to callbacks by id, on a
 * later frame than the request. Stopping joins the worker before the multi handle is freed.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/time/Runtime.h"

namespace engine {

namespace {

// Longest timeout a request may ask for: one hour.
constexpr float kMaxTimeoutSeconds = 3600.0f;
// The worker wakes at least this often even when curl has nothing to say, so a stop is never missed.
constexpr int kIdlePollMs = 1000;

// libcurl, opened on first use rather than linked: linking it loads some thirty libraries (TLS, Kerberos,
// LDAP and the like) into every start of the game, a good part of its start-up time, for requests that
// start-up seldom makes.
struct CurlApi {
    // Becomes true only after every function was found and the global set-up was called; until
    // then the pointers below may be null and must not be called.
    bool loaded = false;
    std::string error;  // why it could not be opened
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_cleanup) urlCleanup = nullptr;
    decltype(&curl_url_get) urlGet = nullptr;
    decltype(&curl_url_set) urlSet = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
};

// The library's functions, opened once, with curl's global set-up (not thread-safe, and due before any handle
// exists; never undone, because other runtimes of the process may still use handles). `loaded` is false, the
// reason logged once, when there is no usable libcurl.
const CurlApi& Curl() {
    // A function-local static is initialised exactly once even when two threads arrive together. A
    // failure is kept as well: the library is not tried again in this process.
    static const CurlApi api = [] {
        CurlApi a;
        // RTLD_NOW resolves the library's symbols here, so a broken dependency fails at this point
        // and not in the middle of a request. RTLD_LOCAL keeps its symbols out of other libraries'
        // lookups. The handle is never closed, which keeps the pointers valid.
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            a.error = std::string("libcurl cannot be opened: ") + (why ? why : "no reason given");
            log::Error("HttpClient: " + a.error + "; every request fails.");
            return a;
        }
        bool all = true;
        // The cast takes its type from the slot, so each pointer has the signature declared in
        // curl's header. The search goes on after a miss, so the error names the last function not
        // found.
        auto find = [&](auto& slot, const char* name) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(lib, name));
            if (!slot) {
                all = false;
                a.error = std::string("libcurl has no ") + name;
            }
        };
        find(a.globalInit, "curl_global_init");
        find(a.easyInit, "curl_easy_init");
        find(a.easyCleanup, "curl_easy_cleanup");
        find(a.easySetopt, "curl_easy_setopt");
        find(a.easyGetinfo, "curl_easy_getinfo");
        find(a.easyStrerror, "curl_easy_strerror");
        find(a.slistAppend, "curl_slist_append");
        find(a.slistFreeAll, "curl_slist_free_all");
        find(a.free, "curl_free");
        find(a.url, "curl_url");
        find(a.urlCleanup, "curl_url_cleanup");
        find(a.urlGet, "curl_url_get");
        find(a.urlSet, "curl_url_set");
        find(a.multiInit, "curl_multi_init");
        find(a.multiAddHandle, "curl_multi_add_handle");
        find(a.multiRemoveHandle, "curl_multi_remove_handle");
        find(a.multiPerform, "curl_multi_perform");
        find(a.multiInfoRead, "curl_multi_info_read");
        find(a.multiPoll, "curl_multi_poll");
        find(a.multiWakeup, "curl_multi_wakeup");
        find(a.multiCleanup, "curl_multi_cleanup");
        if (!all) {
            log::Error("HttpClient: " + a.error + " (too old a version); every request fails.");
            return a;
        }
        a.globalInit(CURL_GLOBAL_DEFAULT);
        a.loaded = true;
        return a;
    }();
    return api;
}

// Line ends are stripped only at the back, where curl's header lines carry them. The result is a
// view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// A line break inside a header name or value would end that header and begin another, so Get
// refuses such input.
bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// One transfer on the worker thread. Only the worker touches it.
struct Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* requestHeaders = nullptr;
    HttpResponse response;
    std::vector<HttpHeaders::Entry> headerFields;  // of the latest answer
    bool bodyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list, which curl does
        // not copy.
        if (easy) Curl().easyCleanup(easy);
        if (requestHeaders) Curl().slistFreeAll(requestHeaders);
    }
};

// Curl calls this for each piece of the body as it arrives, so a body may be built up over many
// calls.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so the stored body never exceeds the limit; a body of exactly the
    // limit still passes.
    if (t->response.body.size() + n > HttpClient::kMaxBodyBytes) {
        // Curl reports the abort as a mere write error; this flag is how Finish knows the real
        // cause.
        t->bodyTooLarge = true;
        return 0;  // anything short of n makes curl end the transfer
    }
    t->response.body.append(data, n);
    return n;
}

// Receives one complete header line per call, line end included. Every path returns n, as any
// other value would make curl abort the transfer.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    const std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        // A new status line starts a new answer (after a "100 Continue", say): only the last one counts.
        t->headerFields.clear();
        return n;
    }
    const std::string_view trimmed = Trim(line);
    // The blank line that closes a header block trims down to nothing and is skipped.
    if (trimmed.empty()) return n;
    if (line.front() == ' ' || line.front() == '\t') {
        // An obsolete folded continuation of the previous field.
        if (!t->headerFields.empty()) {
            t->headerFields.back().second += ' ';
            t->headerFields.back().second += trimmed;
        }
        return n;
    }
    // Splits at the first colon only, so "Date: 10:20" gives the name "Date" and the value
    // "10:20". Lines without a colon, or with nothing before it, are ignored.
    const std::size_t colon = trimmed.find(':');
    if (colon == std::string_view::npos || colon == 0) return n;
    t->headerFields.emplace_back(std::string(Trim(trimmed.substr(0, colon))), std::string(Trim(trimmed.substr(colon + 1))));
    return n;
}

}  // namespace

std::string_view HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
        case HttpResult::DataProcessingError: return "DataProcessingError";
    }
    return "ConnectionError";
}

HttpHeaders::HttpHeaders(std::initializer_list<Entry> entries) : m_entries(entries) {}

void HttpHeaders::Add(std::string name, std::string value) { m_entries.emplace_back(std::move(name), std::move(value)); }

// Returns the first match when a name occurs more than once. The pointer leads into the entry
// list, so a later Add may invalidate it.
const std::string* HttpHeaders::Find(std::string_view name) const {
    for (const auto& e : m_entries)
        if (EqualsIgnoreCase(e.first, name)) return &e.second;
    return nullptr;
}

// A missing header and one with an empty value look the same here; use Find to tell them apart.
std::string HttpHeaders::Get(std::string_view name) const {
    const std::string* v = Find(name);
    return v ? *v : std::string();
}

std::optional<HttpUrl> ParseHttpUrl(std::string_view url) {
    const CurlApi& curl = Curl();
    // Curl reads the address as a C string, so an embedded NUL would hide everything after it from
    // the parser; such input is refused whole.
    if (!curl.loaded || url.empty() || url.find('\0') != std::string_view::npos) return std::nullopt;
    CURLU* handle = curl.url();
    if (!handle) return std::nullopt;
    std::optional<HttpUrl> out;
    const std::string text(url);
    // With no flags set, curl neither guesses nor fills in a scheme, so "host/path" does not
    // parse.
    if (curl.urlSet(handle, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        // The flag supplies the scheme's own port when the address names none: 443 for https, 80
        // for http.
        if (curl.urlGet(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl.urlGet(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl.urlGet(handle, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            HttpUrl parts;
            parts.scheme = scheme;
            std::transform(parts.scheme.begin(), parts.scheme.end(), parts.scheme.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            parts.host = host;
            const std::string_view portText(port);
            std::from_chars(portText.data(), portText.data() + portText.size(), parts.port);
            if ((parts.scheme == "http" || parts.scheme == "https") && !parts.host.empty()) out = std::move(parts);
        }
        // The chain above stops at its first failure, so some of these may still be null, which
        // curl_free accepts.
        curl.free(scheme);
        curl.free(host);
        curl.free(port);
    }
    curl.urlCleanup(handle);
    return out;
}

bool IsLoopbackHost(std::string_view host) {
    if (EqualsIgnoreCase(host, "localhost")) return true;
    // Curl's address parser returns an IPv6 host with its brackets, so both spellings are needed.
    if (host == "::1" || host == "[::1]") return true;
    // Dotted IPv4 with four decimal parts, the first being 127.
    int parts = 0;
    int first = -1;
    std::size_t i = 0;
    // The comparison includes the end position so that a trailing dot is noticed: "127.0.0.1."
    // leaves an empty fifth part and is turned down, as is an empty host.
    while (i <= host.size()) {
        const std::size_t dot = std::min(host.find('.', i), host.size());
        const std::string_view part = host.substr(i, dot - i);
        if (part.empty() || part.size() > 3) return false;
        int value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The number must use up the whole part, so "12a" fails although its first digits would
        // parse.
        if (ec != std::errc() || end != part.data() + part.size() || value > 255) return false;
        if (parts == 0) first = value;
        ++parts;
        i = dot + 1;
        if (dot == host.size()) break;
    }
    return parts == 4 && first == 127;
}

struct HttpClient::Impl {
    struct Request {
        std::uint64_t id = 0;
        std::string url;
        long timeoutMs = 0;
        std::vector<std::string> headerLines;
        bool loopback = false;
    };
    struct Done {
        std::uint64_t id = 0;
        HttpResponse response;
    };
    struct Waiting {
        Callback callback;
        LifetimeGuard owner;
        std::int64_t frame = 0;  // the frame the request was made in; the answer comes on a later one
    };

    explicit Impl(Runtime& rt) : runtime(rt) {}
    ~Impl() { Stop(); }

    // ---- main thread ----

    void EnsureWorker() {
        // Called for each request that passes its checks, but starts the thread only once. If no
        // multi handle can be made, `multi` stays null, Get refuses the request and a later one
        // tries again.
        if (worker.joinable() || stopped || !Curl().loaded) return;
        multi = Curl().multiInit();
        if (!multi) return;
        worker = std::thread([this] { Run(); });
    }

    void Stop() {
        // Reached from the shutdown hook and again from the destructor; the flag turns the second
        // visit into a no-op.
        if (stopped) return;
        stopped = true;
        {
            // The lock must be released before the join below: the worker takes the same mutex to
            // read the stop flag, and holding it here would block both threads forever.
            std::lock_guard lock(mutex);
            stopRequested = true;
            pending.clear();
            done.clear();
        }
        if (worker.joinable()) {
            // Interrupts the worker's poll, so the join need not wait out the idle interval of up
            // to a second.
            Curl().multiWakeup(multi);
            worker.join();
        }
        if (multi) Curl().multiCleanup(multi);
        multi = nullptr;
        // Requests still open at this point are dropped; their callbacks do not run.
        callbacks.clear();
        arrived.clear();
        if (hook) runtime.RemoveHook(hook);
        hook = 0;
    }

    void Deliver() {
        std::vector<Done> ready;
        // Answers held over from earlier come first, ahead of those the worker has finished since.
        ready.swap(arrived);
        {
            std::lock_guard lock(mutex);
            // Answers are moved out under the lock, but callbacks run after its release. A
            // callback may call Get, which locks the same mutex and would otherwise deadlock.
            for (auto& d : done) ready.push_back(std::move(d));
            done.clear();
        }
        // Answers to requests of this frame wait for the next one, however fast they came, so when an
        // answer lands never depends on the helper thread's timing within a frame.
        const std::int64_t frame = runtime.Time().FrameCount();
        std::vector<Done> later;
        for (auto& d : ready) {
            auto it = callbacks.find(d.id);
            if (it == callbacks.end()) continue;
            // A request made in frame 10 is held while the count is 10 and delivered in frame 11
            // at the earliest.
            if (it->second.frame >= frame) {
                later.push_back(std::move(d));
                continue;
            }
            // Moved out and erased before the call, since a callback that calls Get inserts into
            // this map and could invalidate the iterator. It also means InFlight no longer counts
            // this request.
            Waiting waiting = std::move(it->second);
            callbacks.erase(it);
            // When the owner has died the answer is discarded quietly; the transfer itself was not
            // cancelled.
            if (waiting.owner.Alive() && waiting.callback) waiting.callback(d.response);
        }
        // Refusals made by the callbacks above joined `arrived` meanwhile; both wait for a later frame.
        for (auto& d : later) arrived.push_back(std::move(d));
    }

    // ---- worker thread ----

    void Run() {
        // Keyed by easy handle because that is what curl's completion messages carry.
        std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
        while (true) {
            std::deque<Request> starting;
            {
                std::lock_guard lock(mutex);
                if (stopRequested) break;
                starting.swap(pending);
            }
            // Set up outside the lock, so a Get on the main thread does not wait for curl.
            for (auto& r : starting) Begin(r, active);
            int running = 0;
            Curl().multiPerform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = Curl().multiInfoRead(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = active.find(msg->easy_handle);
                if (it == active.end()) continue;
                std::unique_ptr<Transfer> t = std::move(it->second);
                active.erase(it);
                Curl().multiRemoveHandle(multi, t->easy);
                Finish(*t, msg->data.result);
            }
            // Sleeps until a socket has work, a wake-up arrives or the interval ends. A wake-up
            // sent just before this call still ends it at once, so a request queued since the swap
            // above is not left waiting.
            Curl().multiPoll(multi, nullptr, 0, kIdlePollMs, nullptr);
        }
        // Unfinished transfers leave the multi handle before their easy handles are cleaned up,
        // and publish nothing.
        for (auto& [easy, t] : active) Curl().multiRemoveHandle(multi, easy);
        active.clear();
    }

    void Begin(Request& r, std::unordered_map<CURL*, std::unique_ptr<Transfer>>& active) {
        // Lives on the heap because curl keeps its raw address for the callbacks and the error
        // buffer; moving the unique_ptr into `active` leaves that address unchanged.
        auto t = std::make_unique<Transfer>();
        t->id = r.id;
        const CurlApi& curl = Curl();
        t->easy = curl.easyInit();
        // Even a failed set-up is published, so the caller's callback still hears of it.
        if (!t->easy) {
            t->response.error = "the transfer could not be set up";
            Publish(*t);
            return;
        }
        CURL* e = t->easy;
        curl.easySetopt(e, CURLOPT_URL, r.url.c_str());
        // Options pass through a variadic function, which does no conversion: numeric values have
        // to be long, hence the L suffixes here and the long timeoutMs.
        curl.easySetopt(e, CURLOPT_HTTPGET, 1L);
        // Keeps curl from using signals for its timeouts, which would not suit a process with
        // several threads.
        curl.easySetopt(e, CURLOPT_NOSIGNAL, 1L);
        curl.easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are handed to the caller: a 302 arrives with its own status and headers and
        // counts as Success, being below 400.
        curl.easySetopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl.easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl.easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl.easySetopt(e, CURLOPT_TIMEOUT_MS, r.timeoutMs);
        // Curl has a separate connect limit of 300 s by default, which would cut short a longer
        // timeout asked for here.
        curl.easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, r.timeoutMs);
        // The "*" switches off proxies for every host in this transfer; a proxy set in the
        // environment would look for a loopback address on its own machine.
        if (r.loopback) curl.easySetopt(e, CURLOPT_NOPROXY, "*");
        curl.easySetopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl.easySetopt(e, CURLOPT_WRITEDATA, t.get());
        curl.easySetopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl.easySetopt(e, CURLOPT_HEADERDATA, t.get());
        curl.easySetopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        // Curl copies each line, so the request may go away afterwards, but not the list, which
        // the Transfer therefore owns until the easy handle is gone.
        for (const auto& line : r.headerLines) t->requestHeaders = curl.slistAppend(t->requestHeaders, line.c_str());
        if (t->requestHeaders) curl.easySetopt(e, CURLOPT_HTTPHEADER, t->requestHeaders);
        if (curl.multiAddHandle(multi, e) != CURLM_OK) {
            t->response.error = "the transfer could not be started";
            Publish(*t);
            return;
        }
        active.emplace(e, std::move(t));
    }

    void Finish(Transfer& t, CURLcode code) {
        // Stays 0 when no answer came, for instance when the connection failed.
        long status = 0;
        Curl().easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        HttpResponse& r = t.response;
        r.status = status;
        for (auto& [name, value] : t.headerFields) r.headers.Add(std::move(name), std::move(value));
        if (code == CURLE_OK) {
            // Curl itself regards a 404 as a completed transfer, so error statuses are sorted out
            // here; the body and headers received remain in the response.
            if (status >= 400) {
                r.result = HttpResult::ProtocolError;
                r.error = Format("HTTP status {0}", status);
            } else {
                r.result = HttpResult::Success;
            }
        } else if (t.bodyTooLarge || code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_FILESIZE_EXCEEDED) {
            r.result = HttpResult::DataProcessingError;
            r.error = t.bodyTooLarge ? Format("the body is longer than {0} bytes", kMaxBodyBytes)
                                     : std::string(Curl().easyStrerror(code));
        } else {
            r.result = HttpResult::ConnectionError;
            // The buffer starts zeroed, so an empty first character means curl left no details and
            // the general text for the code is used.
            r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(Curl().easyStrerror(code));
        }
        Publish(t);
    }

    void Publish(Transfer& t) {
        std::lock_guard lock(mutex);
        // Once a stop is requested nobody will collect the answer, so it is dropped.
        if (stopRequested) return;
        done.push_back(Done{t.id, std::move(t.response)});
    }

    Runtime& runtime;
    Runtime::HookId hook = 0;
    std::uint64_t nextId = 1;
    bool stopped = false;
    std::unordered_map<std::uint64_t, Waiting> callbacks;  // main thread only
    std::vector<Done> arrived;                             // main thread only: refusals and early answers

    std::mutex mutex;  // guards the three below
    std::deque<Request> pending;
    std::vector<Done> done;
    bool stopRequested = false;

    CURLM* multi = nullptr;  // made before the worker starts, freed after it is joined
    std::thread worker;
};

HttpClient::HttpClient(Runtime& runtime) : m_impl(std::make_unique<Impl>(runtime)) {
    // The hooks capture the Impl and not the client, as all the state they need lives there.
    Impl* impl = m_impl.get();
    impl->hook = runtime.AddHook(FrameStage::Streams, [impl] { impl->Deliver(); });
    // The shutdown hooks run before any service is destroyed: the worker stops while everything it might
    // report to still exists.
    runtime.AddShutdownHook([impl] { impl->Stop(); });
}

// Defined here, where Impl is a complete type, because the unique_ptr needs that to delete it.
HttpClient::~HttpClient() = default;

void HttpClient::Get(const std::string& url, float timeoutSeconds, const HttpHeaders& headers, Callback callback,
                     const TrackedObject* owner) {
    Impl& impl = *m_impl;
    // The one case in which the callback is never registered; every later failure in this method
    // reaches it as an answer.
    if (impl.stopped) {
        log::Warning("HttpClient: the runtime is shutting down; the GET to '" + url + "' is dropped.");
        return;
    }
    const std::uint64_t id = impl.nextId++;
    // Registered before the checks, so that a refusal finds its callback through the same path as
    // a real answer.
    impl.callbacks.emplace(id, Impl::Waiting{std::move(callback), LifetimeGuard(owner), impl.runtime.Time().FrameCount()});

    // Does not run the callback itself: the refusal waits in `arrived`, so callers can count on
    // the callback never running inside Get.
    auto refuse = [&](std::string why) {
        log::Warning("HttpClient: the GET to '" + url + "' is refused: " + why + ".");
        Impl::Done d;
        d.id = id;
        d.response.result = HttpResult::ConnectionError;
        d.response.error = std::move(why);
        impl.arrived.push_back(std::move(d));
    };

    if (!Curl().loaded) {
        refuse(Curl().error);
        return;
    }
    const std::optional<HttpUrl> parts = ParseHttpUrl(url);
    if (!parts) {
        refuse("only well-formed http and https addresses are accepted");
        return;
    }
    Impl::Request request;
    request.id = id;
    request.url = url;
    request.loopback = IsLoopbackHost(parts->host);
    for (const auto& [name, value] : headers.Entries()) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            // The name is cut at its first line break to keep the message on one line.
            refuse("the request header '" + std::string(Trim(name.substr(0, name.find_first_of("\r\n")))) +
                   "' is malformed");
            return;
        }
        // "Name;" is curl's way of sending a header with an empty value.
        request.headerLines.push_back(value.empty() ? name + ";" : name + ": " + value);
    }
    float timeout = timeoutSeconds;
    // Written as a negated comparison so that NaN, for which every comparison is false, is caught
    // too; infinity passes it and is stopped by isfinite.
    if (!(timeout > 0.0f) || !std::isfinite(timeout)) {
        log::Warning(Format("HttpClient: a timeout of {0} s is not usable; the GET to '{1}' waits {2} s.", timeoutSeconds,
                            url, kDefaultTimeoutSeconds));
        timeout = kDefaultTimeoutSeconds;
    }
    timeout = std::min(timeout, kMaxTimeoutSeconds);
    // 2.5 s becomes 2500 ms. A tiny timeout such as 0.0004 s rounds to 0, which curl takes as no
    // limit at all, so the least is 1 ms.
    request.timeoutMs = std::max(1L, static_cast<long>(std::lround(timeout * 1000.0f)));

    impl.EnsureWorker();
    if (!impl.multi) {
        refuse("the HTTP transport could not be set up");
        return;
    }
    {
        std::lock_guard lock(impl.mutex);
        impl.pending.push_back(std::move(request));
    }
    // Sent once the request is in the queue, so that the worker finds it on waking instead of at
    // its next idle poll.
    Curl().multiWakeup(impl.multi);
}

// Counts requests whose callback is still due, including refused ones awaiting delivery. Main
// thread only, as the map has no lock.
std::size_t HttpClient::InFlight() const { return m_impl->callbacks.size(); }

}  // namespace engine
