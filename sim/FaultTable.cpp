/*
 * Keeps fault rows in the order they were added and, for each request, returns copies of those
 * that hit while counting down their skip and count. Every FaultTable method locks, so rows can be
 * added while requests are being answered.
 */
#include "sim/FaultTable.h"

#include <algorithm>

namespace devsim {

bool RequestMatch::matches(const SimFrame& r) const {
    return (command < 0 || command == r.command) && (dataClass < 0 || dataClass == r.dataClass) &&
           (block < 0 || block == r.block) && (index < 0 || index == r.index);
}

void FaultTable::add(FaultRule rule) {
    std::lock_guard lock(m_mutex);
    m_rules.push_back(std::move(rule));
}

void FaultTable::clear() {
    std::lock_guard lock(m_mutex);
    m_rules.clear();
}

std::size_t FaultTable::active() const {
    std::lock_guard lock(m_mutex);
    return m_rules.size();
}

std::vector<FaultRule> FaultTable::take(const SimFrame& request) {
    std::lock_guard lock(m_mutex);
    std::vector<FaultRule> hit;
    for (auto& rule : m_rules) {
        if (!rule.match.matches(request)) continue;
        if (rule.skip > 0) {
            --rule.skip;
            continue;
        }
        hit.push_back(rule);
        // kEvery is negative, so such a row is never lowered to 0 and stays until clear(). With
        // skip 2 and count 1, two matching requests pass, the third is hit and the row is erased
        // below.
        if (rule.count > 0) --rule.count;
    }
    std::erase_if(m_rules, [](const FaultRule& r) { return r.count == 0; });
    return hit;
}

}  // namespace devsim
