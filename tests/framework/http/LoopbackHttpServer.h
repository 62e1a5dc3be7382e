#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 and a random free port, for tests of code that makes GET requests.
// Each connection gets one canned reply from the test's handler; a reply may be delayed (a stalled server)
// or dropped (the connection is closed without an answer). Stopping the server cuts every delay short.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/testing/TestRuntime.h"

namespace HttpTesting {

/// What the server saw of one request.
struct SeenRequest {
    std::string method;
    std::string target;  ///< the path and query as sent ("/geo?x=1")
    std::vector<std::pair<std::string, std::string>> headers;

    /// The first value of a header, names compared without regard to case; empty when absent.
    std::string Header(std::string_view name) const {
        for (const auto& [n, v] : headers) {
            if (n.size() != name.size()) continue;
            bool same = true;
            for (std::size_t i = 0; i < n.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(n[i])) == std::tolower(static_cast<unsigned char>(name[i]));
            if (same) return v;
        }
        return {};
    }
};

/// The answer to one request.
struct CannedReply {
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double delaySeconds = 0.0;  ///< wait this long before answering (cut short when the server stops)
    bool hangUp = false;        ///< close the connection without any answer
};

class LoopbackHttpServer {
public:
    using Handler = std::function<CannedReply(const SeenRequest&)>;

    explicit LoopbackHttpServer(Handler handler) : m_handler(std::move(handler)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(m_listen, 16) != 0) {
            Close(m_listen);
            return;
        }
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_acceptor = std::thread([this] { AcceptLoop(); });
    }

    ~LoopbackHttpServer() { Stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    /// 0 when the server could not start.
    int Port() const { return m_port; }
    /// "http://127.0.0.1:<port><path>".
    std::string Url(std::string_view path = "/") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
    }
    int RequestCount() const { return m_requestCount.load(); }
    std::vector<SeenRequest> Requests() const {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

    /// Stops accepting, cuts every delayed reply short and joins every connection.
    void Stop() {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) return;
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_acceptor.joinable()) m_acceptor.join();
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(m_mutex);
            workers.swap(m_workers);
        }
        for (auto& w : workers)
            if (w.joinable()) w.join();
        Close(m_listen);
    }

    /// A loopback port on which nobody listens (connections to it are refused).
    static int UnusedPort() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

private:
    static void Close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    bool Stopping() const {
        std::lock_guard lock(m_mutex);
        return m_stopping;
    }

    void AcceptLoop() {
        while (!Stopping()) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0) continue;
            std::lock_guard lock(m_mutex);
            m_workers.emplace_back([this, client] { Serve(client); });
        }
    }

    // Reads the request head (up to the blank line), with a bound on size and on waiting.
    static bool ReadHead(int fd, std::string& head) {
        char buffer[4096];
        for (int waited = 0; head.find("\r\n\r\n") == std::string::npos; ) {
            if (head.size() > 65536 || waited > 5000) return false;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) {
                waited += 20;
                continue;
            }
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }

    static SeenRequest ParseHead(const std::string& head) {
        SeenRequest r;
        std::size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        const std::size_t sp1 = first.find(' ');
        const std::size_t sp2 = first.find(' ', sp1 + 1);
        r.method = first.substr(0, sp1);
        r.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
        std::size_t pos = lineEnd + 2;
        while (pos < head.size()) {
            lineEnd = head.find("\r\n", pos);
            if (lineEnd == std::string::npos || lineEnd == pos) break;
            const std::string line = head.substr(pos, lineEnd - pos);
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string value = line.substr(colon + 1);
                while (!value.empty() && value.front() == ' ') value.erase(0, 1);
                r.headers.emplace_back(line.substr(0, colon), value);
            }
            pos = lineEnd + 2;
        }
        return r;
    }

    void Serve(int fd) {
        std::string head;
        if (!ReadHead(fd, head)) {
            ::close(fd);
            return;
        }
        const SeenRequest request = ParseHead(head);
        {
            std::lock_guard lock(m_mutex);
            m_seen.push_back(request);
        }
        ++m_requestCount;
        const CannedReply reply = m_handler ? m_handler(request) : CannedReply{};
        if (reply.delaySeconds > 0.0) {
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [this] { return m_stopping; });
        }
        if (!reply.hangUp) {
            std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
            for (const auto& [n, v] : reply.headers) out += n + ": " + v + "\r\n";
            out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
            out += reply.body;
            std::size_t sent = 0;
            while (sent < out.size()) {
                const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::shutdown(fd, SHUT_WR);
        }
        ::close(fd);
    }

    Handler m_handler;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<int> m_requestCount{0};
    mutable std::mutex m_mutex;  // guards m_seen, m_workers, m_stopping
    std::condition_variable m_wake;
    std::vector<SeenRequest> m_seen;
    std::vector<std::thread> m_workers;
    bool m_stopping = false;
    std::thread m_acceptor;
};

/// Steps `rt` frame by frame, letting real time pass between frames (a helper thread is at work), until
/// `condition` holds; false when it still fails after `maxRealSeconds`. A bound against hangs, not a timing.
inline bool StepUntilAnswered(engine::TestRuntime& rt, const std::function<bool()>& condition,
                              double maxRealSeconds = 20.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxRealSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        rt.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace HttpTesting
