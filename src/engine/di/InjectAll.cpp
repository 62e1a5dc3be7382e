/*
 * Keeps one mutex-guarded table, from listing class to the list members declared on it, which
 * AddListInjection appends to and ListInjectionsOf reads.
 */
#include "engine/di/InjectAll.h"

#include <mutex>
#include <unordered_map>
#include <utility>

namespace engine::detail {

namespace {

struct ListInjectionTable {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::vector<ListInjection>> byType;
};

ListInjectionTable& Table() {
    // Built on first use, so a registration made during static initialization finds it ready.
    static ListInjectionTable table;
    return table;
}

}  // namespace

void AddListInjection(std::type_index owner, ListInjection injection) {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    table.byType[owner].push_back(std::move(injection));
}

// Returns a copy, which stays valid after the lock is released.
std::vector<ListInjection> ListInjectionsOf(std::type_index owner) {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.byType.find(owner);
    return it == table.byType.end() ? std::vector<ListInjection>{} : it->second;
}

}  // namespace engine::detail
