#pragma once
// The observers of one source (a subject, a property, a frame stream), safe to change while it delivers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/reactive/Disposable.h"

namespace engine::detail {

/// Always held by a shared_ptr (subscriptions refer back to it weakly). Delivery walks the observers present
/// when it starts; removals during a delivery only mark the record, and the list is compacted once the
/// outermost delivery returns, so a handler may dispose itself or others and subscribe new observers.
template <class T>
class ObserverList : public std::enable_shared_from_this<ObserverList<T>> {
public:
    struct Record {
        std::function<void(const T&)> onNext;
        std::function<void()> onCompleted;
        std::weak_ptr<DisposableState> handle;
        std::int64_t since = 0;  // free for the source: the frame streams keep the subscribe frame here
        bool active = true;
    };

    /// Adds an observer and returns its subscription. With `initial`, delivers that value to it at once.
    Disposable Add(std::function<void(const T&)> onNext, std::function<void()> onCompleted,
                   std::int64_t since = 0, const T* initial = nullptr) {
        auto record = std::make_shared<Record>();
        record->onNext = std::move(onNext);
        record->onCompleted = std::move(onCompleted);
        record->since = since;
        std::weak_ptr<ObserverList> weakList = this->weak_from_this();
        std::weak_ptr<Record> weakRecord = record;
        Disposable d = Disposable::Create([weakList, weakRecord] {
            auto list = weakList.lock();
            auto r = weakRecord.lock();
            if (!r) return;
            r->active = false;
            if (list) list->Compact();
        });
        record->handle = DisposableAccess::State(d);
        m_records.push_back(record);
        if (initial && record->onNext) {
            auto keep = this->shared_from_this();
            Delivering scope(*this);
            record->onNext(*initial);
        }
        return d;
    }

    /// Calls `fn(record)` for every observer present at the call that is still subscribed when its turn
    /// comes; observers added meanwhile wait for the next delivery.
    template <class F>
    void ForEach(F&& fn) {
        // A handler may destroy whatever holds this list.
        auto keep = this->shared_from_this();
        Delivering scope(*this);
        const std::size_t count = m_records.size();
        for (std::size_t i = 0; i < count && i < m_records.size(); ++i) {
            // Copy: the record must outlive its own handler even if that handler disposes it.
            std::shared_ptr<Record> r = m_records[i];
            if (r->active) fn(*r);
        }
    }

    void OnNext(const T& value) {
        ForEach([&value](Record& r) {
            if (r.onNext) r.onNext(value);
        });
    }

    /// Ends one observer: its subscription reads disposed, then its onCompleted runs.
    void Complete(Record& r) {
        if (!r.active) return;
        r.active = false;
        std::function<void()> onCompleted = r.onCompleted;
        if (auto handle = r.handle.lock()) handle->Dispose();
        Compact();
        if (onCompleted) onCompleted();
    }

    /// Ends every observer present now (see Complete).
    void CompleteAll() {
        auto keep = this->shared_from_this();
        auto records = m_records;
        for (auto& r : records) Complete(*r);
    }

    /// Drops every observer without calling it.
    void Clear() {
        for (auto& r : m_records) r->active = false;
        Compact();
    }

    bool HasActive() const {
        return std::any_of(m_records.begin(), m_records.end(), [](const auto& r) { return r->active; });
    }

private:
    struct Delivering {
        explicit Delivering(ObserverList& list) : list(list) { ++list.m_depth; }
        ~Delivering() {
            if (--list.m_depth == 0 && list.m_dirty) {
                list.m_dirty = false;
                list.Compact();
            }
        }
        Delivering(const Delivering&) = delete;
        Delivering& operator=(const Delivering&) = delete;
        ObserverList& list;
    };

    // Drops inactive records now, or once the outermost delivery returns: a running handler's record
    // must stay alive until it returns.
    void Compact() {
        if (m_depth > 0) {
            m_dirty = true;
            return;
        }
        std::erase_if(m_records, [](const auto& r) { return !r->active; });
    }

    std::vector<std::shared_ptr<Record>> m_records;
    int m_depth = 0;
    bool m_dirty = false;
};

}  // namespace engine::detail
