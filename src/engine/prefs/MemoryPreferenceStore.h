// MemoryPreferenceStore: a preference store that lives in memory only. Used by tests and as a
// stand-in where nothing may be written to disk. It keeps batches as the on-disk store does, and
// onCommit tells a test which keys each store to the "disk" held together.
#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <functional>
#include <map>
#include <variant>

namespace pb {

class MemoryPreferenceStore : public PreferenceStore {
  public:
    // Told the keys of every store: a write made outside a batch alone, the writes of a batch
    // together when the outermost batch ends.
    std::function<void(const std::vector<std::string>& keys)> onCommit;

    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override { put(key, value); }
    void setString(const std::string& key, const std::string& value) override { put(key, value); }
    std::string getString(const std::string& key) const override;
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    std::vector<std::pair<std::string, std::string>> entries() const override;

  protected:
    void beginBatch() override { ++batchDepth_; }
    void endBatch() override;

  private:
    using Value = std::variant<int, std::string>;

    void put(const std::string& key, Value value);
    void commit(const std::vector<std::string>& keys) const;

    std::map<std::string, Value> values_;
    int batchDepth_ = 0;
    std::vector<std::string> batchKeys_;
};

} // namespace pb
