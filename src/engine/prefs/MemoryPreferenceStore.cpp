/*
 * Keeps values in a sorted map that every write changes at once; batching delays only the onCommit
 * report, not what reads see.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace pb {

void MemoryPreferenceStore::put(const std::string& key, Value value) {
    values_[key] = std::move(value);
    // A key written twice in one batch is listed twice.
    if (batchDepth_ > 0)
        batchKeys_.push_back(key);
    else
        commit({key});
}

void MemoryPreferenceStore::endBatch() {
    // Only the outermost end reports: with two nested batches the depth goes 2 to 1 silently, then
    // 1 to 0 commits. A batch without writes reports nothing.
    if (batchDepth_ > 0 && --batchDepth_ == 0 && !batchKeys_.empty()) {
        // Moved out first, so a callback that writes again starts with an empty list.
        const std::vector<std::string> keys = std::move(batchKeys_);
        batchKeys_.clear();
        commit(keys);
    }
}

void MemoryPreferenceStore::commit(const std::vector<std::string>& keys) const {
    if (onCommit)
        onCommit(keys);
}

int MemoryPreferenceStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return 0;
    // Text under the key reads as 0, like an absent key.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : 0;
}

std::vector<std::pair<std::string, std::string>> MemoryPreferenceStore::entries() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [key, value] : values_)
        out.emplace_back(key, std::holds_alternative<int>(value)
                                  ? std::to_string(std::get<int>(value))
                                  : std::get<std::string>(value));
    return out;
}

std::string MemoryPreferenceStore::getString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return {};
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

} // namespace pb
