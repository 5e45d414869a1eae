// PreferenceStore: the key-value profile the game keeps on the device. Integer values under
// fixed keys, plus text values; an integer key never written reads 0. Every write is visible to
// the next read at once. Implementations: SqlitePreferenceStore (on disk) and
// MemoryPreferenceStore (tests). Created by the app and handed to the Engine.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pb {

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;
    // The stored integer, or 0 when the key is absent or holds text.
    virtual int getInt(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    // Every stored key with its value as text, sorted by key.
    virtual std::vector<std::pair<std::string, std::string>> entries() const = 0;
};

} // namespace pb
