// ColliderPairs: one physics step's set of touching collider pairs (trigger overlaps or solid
// contacts), each pair keyed by its colliders' creation order, so that walking a settled set goes
// in creation order and two steps' sets compare key by key. Filled by the trigger and contact
// searches and kept by ContactEvents, four sets of it: the last step's and this step's, of each
// kind.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace pb {

class Collider;

class ColliderPairs {
  public:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        Collider* a = nullptr; // the one created first
        Collider* b = nullptr;
    };
    using Entry = std::pair<Key, Pair>;

    static Key keyOf(const Collider& a, const Collider& b);

    void clear() { entries_.clear(); }
    // Adds the pair, the first-created collider first; settle() before looking anything up.
    void add(Collider& a, Collider& b);
    // Sorts the pairs by key and drops repeats (the first of equal keys stays).
    void settle();
    bool contains(const Key& key) const;
    // Forgets every pair the collider is in.
    void dropPairsOf(const Collider& c);
    bool empty() const { return entries_.empty(); }
    void swap(ColliderPairs& other) { entries_.swap(other.entries_); }

    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
};

} // namespace pb
