// PreferenceStore: the key-value profile the game keeps on the device. Integer values under
// fixed keys, plus text values; an integer key never written reads 0. Every write is visible to
// the next read at once, even one the store could not put on disk yet: such a store says why in
// saveProblem() until a later write or flushPending() has stored it. A step that pays or charges
// (coins with an unlock, an item with its price) writes inside one Batch, so the disk holds all
// of its values or none of them. Implementations:
// SqlitePreferenceStore (on disk) and MemoryPreferenceStore (tests). Created by the app and handed
// to the Engine.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pb {

class PreferenceStore {
  public:
    // The writes made while a Batch lives are stored together when the outermost Batch ends: all
    // of them or none (a kill in between leaves the profile as it was before the first of them).
    // Reads see them at once. Made with batch(); lives on the stack of the step that writes.
    class Batch {
      public:
        explicit Batch(PreferenceStore& store) : store_(store) { store_.beginBatch(); }
        ~Batch() { store_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        PreferenceStore& store_;
    };

    virtual ~PreferenceStore() = default;
    [[nodiscard]] Batch batch() { return Batch(*this); }
    // The stored integer, or 0 when the key is absent or holds text.
    virtual int getInt(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    // Several integers at once, as one Batch: the on-disk store writes them in one transaction
    // (one wait for the disk instead of one each), so all of them are stored or none yet.
    virtual void setInts(const std::vector<std::pair<std::string, int>>& values) {
        const Batch together(*this);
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
    // The value as it is stored on disk now, as entries() gives it; nothing when the key is not
    // stored there (also while its write is still queued). `why` is set when the disk could not
    // be read. A store without a disk holds everything it was given.
    virtual std::optional<std::string> storedValue(const std::string& key, std::string& why) const {
        why.clear();
        for (const auto& [k, value] : entries())
            if (k == key)
                return value;
        return std::nullopt;
    }

  protected:
    // Batch's two ends; nested batches count, and only the outermost end stores.
    virtual void beginBatch() {}
    virtual void endBatch() {}
};

} // namespace pb
