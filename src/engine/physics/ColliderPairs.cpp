/*
 * Pairs collect unsorted in a flat vector and are sorted once, so that lookups can be binary
 * searches. The key and the stored pointers both put the lower order first, so a pair added either
 * way round ends up as one entry. Erasing a collider's pairs keeps the rest sorted.
 */
#include "engine/physics/ColliderPairs.h"

#include "engine/physics/Collider.h"

#include <algorithm>

namespace pb {
namespace {

bool keyLess(const ColliderPairs::Entry& x, const ColliderPairs::Entry& y) {
    return x.first < y.first;
}

} // namespace

// Orders 7 and 3 give the key (3, 7) whichever way round they come.
ColliderPairs::Key ColliderPairs::keyOf(const Collider& a, const Collider& b) {
    return a.order() < b.order() ? std::make_pair(a.order(), b.order())
                                 : std::make_pair(b.order(), a.order());
}

void ColliderPairs::add(Collider& a, Collider& b) {
    entries_.emplace_back(keyOf(a, b), a.order() < b.order() ? Pair{&a, &b} : Pair{&b, &a});
}

void ColliderPairs::settle() {
    std::stable_sort(entries_.begin(), entries_.end(), keyLess);
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [](const Entry& x, const Entry& y) { return x.first == y.first; }),
                   entries_.end());
}

bool ColliderPairs::contains(const Key& key) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), Entry{key, {}}, keyLess);
    return it != entries_.end() && it->first == key;
}

void ColliderPairs::dropPairsOf(const Collider& c) {
    std::erase_if(entries_, [&](const Entry& e) { return e.second.a == &c || e.second.b == &c; });
}

} // namespace pb
