#pragma once
// "The latest request wins": an owner that may start a second load (a model, a weapon set, an effect, a tween)
// before the first has landed takes a ticket for each request and lets only a load whose ticket is still valid
// make its result.
//
// A LoadTicket goes invalid, for good, when
//   - its LoadTickets issues a newer ticket (a later request),
//   - its LoadTickets is invalidated (the owner's DeInit, or a cancel), or
//   - its LoadTickets is destroyed (the owner is gone).
// Checking a ticket is always safe, also after its LoadTickets is gone. A default ticket is never valid.
//
//   const engine::LoadTicket ticket = m_meshLoads.Issue();
//   LoadAsync(key, [this, ticket](auto& done) { if (ticket.IsValid()) Make(done.Result()); }, this);
//   ...
//   void DeInit() { m_meshLoads.Invalidate(); }
#include <cstdint>
#include <memory>

namespace engine {

class LoadTicket {
public:
    LoadTicket() = default;
    /// True until a newer ticket is issued, the issuer is invalidated or the issuer is destroyed.
    bool IsValid() const {
        const std::shared_ptr<const std::uint64_t> latest = m_latest.lock();
        return latest && *latest == m_number;
    }

private:
    friend class LoadTickets;
    LoadTicket(std::weak_ptr<const std::uint64_t> latest, std::uint64_t number)
        : m_latest(std::move(latest)), m_number(number) {}

    std::weak_ptr<const std::uint64_t> m_latest;
    std::uint64_t m_number = 0;
};

/// The issuer of one owner's tickets for one kind of request; held by value in the owner.
class LoadTickets {
public:
    LoadTickets() = default;
    LoadTickets(const LoadTickets&) = delete;
    LoadTickets& operator=(const LoadTickets&) = delete;

    /// A new valid ticket; every ticket issued before goes invalid.
    LoadTicket Issue() {
        ++*m_latest;
        return LoadTicket(m_latest, *m_latest);
    }
    /// Every ticket issued so far goes invalid; the next Issue gives a valid one again.
    void Invalidate() { ++*m_latest; }

private:
    std::shared_ptr<std::uint64_t> m_latest = std::make_shared<std::uint64_t>(0);
};

}  // namespace engine
