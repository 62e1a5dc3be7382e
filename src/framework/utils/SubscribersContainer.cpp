/*
 * Keeps subscriptions in a vector of groups searched linearly by key. Filing and freeing by key
 * both resolve the key first, which lets an absent key find the same group in either call. Both
 * ways of freeing move the subscriptions out of the member before disposing, because a disposal
 * may call back into this container.
 */
#include "framework/utils/SubscribersContainer.h"

#include <algorithm>

namespace Korvo::Core::Utils {

SubscribersContainer::~SubscribersContainer() { FreeAllSubscribers(); }

// The container's own address serves as the default key, so passing a pointer to the container
// names the same group as passing nothing.
SubscriberKey SubscribersContainer::Resolve(SubscriberKey key) const {
    return key.IsAbsent() ? SubscriberKey(static_cast<const void*>(this)) : std::move(key);
}

void SubscribersContainer::Subscribe(SubscriberKey subscriptionKey, engine::Disposable subscription) {
    File(std::move(subscriptionKey), std::move(subscription));
}

void SubscribersContainer::File(SubscriberKey key, engine::Disposable subscription) {
    key = Resolve(std::move(key));
    auto it = std::find_if(m_subscribeMap.begin(), m_subscribeMap.end(), [&](const Group& g) { return g.key == key; });
    if (it == m_subscribeMap.end()) {
        m_subscribeMap.push_back(Group{std::move(key), {}});
        it = std::prev(m_subscribeMap.end());
    }
    it->subscriptions.push_back(std::move(subscription));
}

void SubscribersContainer::FreeSubscribers(SubscriberKey subscriptionKey) {
    const SubscriberKey key = Resolve(std::move(subscriptionKey));
    auto it = std::find_if(m_subscribeMap.begin(), m_subscribeMap.end(), [&](const Group& g) { return g.key == key; });
    if (it == m_subscribeMap.end()) return;
    // Taken out first: a disposal may file new subscriptions, which then stay filed.
    std::vector<engine::Disposable> list = std::move(it->subscriptions);
    // A moved-from vector has no promised content, so it is emptied explicitly. `it` is not used
    // once disposals start, as filing may reallocate the groups.
    it->subscriptions.clear();
    for (const engine::Disposable& d : list) d.Dispose();
}

void SubscribersContainer::FreeAllSubscribers() {
    std::vector<Group> all = std::move(m_subscribeMap);
    m_subscribeMap.clear();
    for (const Group& group : all)
        for (const engine::Disposable& d : group.subscriptions) d.Dispose();
}

bool SubscribersContainer::IsEmpty() const {
    return std::all_of(m_subscribeMap.begin(), m_subscribeMap.end(),
                       [](const Group& g) { return g.subscriptions.empty(); });
}

}  // namespace Korvo::Core::Utils
