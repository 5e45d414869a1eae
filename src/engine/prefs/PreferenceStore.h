// PreferenceStore: the key-value profile the game keeps on the device. Integer values under
// fixed keys, plus text values; an integer key never written reads 0. Every write is visible to
// the next read at once, even one the store could not put on disk yet: such a store says why in
// saveProblem() until a later write or flushPending() has stored it. Implementations:
// SqlitePreferenceStore (on disk) and MemoryPreferenceStore (tests). Created by the app and handed
// to the Engine.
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
    // Several integers at once; the on-disk store writes them in one transaction (one wait for
    // the disk instead of one each), so all of them are stored or none yet.
    virtual void setInts(const std::vector<std::pair<std::string, int>>& values) {
        for (const auto& [key, value] : values)
            setInt(key, value);
    }
    // The stored text, or "" when the key is absent or holds a number.
    virtual std::string getString(const std::string& key) const = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    // Every stored key with its value as text, sorted by key.
    virtual std::vector<std::pair<std::string, std::string>> entries() const = 0;
    // Why some values are not saved yet, as a sentence for the player; empty while every value is
    // stored.
    virtual std::string saveProblem() const { return {}; }
    // Tries again to store the values that could not be saved (SaveNotice calls it once a second).
    virtual void flushPending() {}
};

} // namespace pb
