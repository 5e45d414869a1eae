// MemoryPreferenceStore: a preference store that lives in memory only. Used by tests and as a
// stand-in where nothing may be written to disk.
#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <map>
#include <variant>

namespace pb {

class MemoryPreferenceStore : public PreferenceStore {
  public:
    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override { values_[key] = value; }
    void setString(const std::string& key, const std::string& value) override {
        values_[key] = value;
    }
    std::string getString(const std::string& key) const override;
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    std::vector<std::pair<std::string, std::string>> entries() const override;

  private:
    std::map<std::string, std::variant<int, std::string>> values_;
};

} // namespace pb
