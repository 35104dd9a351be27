// FIFO of heap objects it owns; element 0 is the head. Popping or clearing deletes them.
#pragma once

#include <deque>
#include <memory>

template <class T>
class OwnedQueue {
public:
    void Add(std::unique_ptr<T> item) { m_items.push_back(std::move(item)); }
    T* Head() const { return m_items.empty() ? nullptr : m_items.front().get(); }
    T* GetAt(int i) const {
        return (i >= 0 && i < GetSize()) ? m_items[static_cast<size_t>(i)].get() : nullptr;
    }
    void PopHead() {
        if (!m_items.empty()) m_items.pop_front();
    }
    void RemoveAll() { m_items.clear(); }
    int GetSize() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

private:
    std::deque<std::unique_ptr<T>> m_items;
};
