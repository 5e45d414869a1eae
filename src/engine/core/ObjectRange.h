// ObjectRange: the engine's objects as plain GameObject pointers, in creation order, for range
// for-loops over Engine::objects() without handing out the owning list.
#pragma once

#include <memory>
#include <vector>

namespace pb {

class GameObject;

class ObjectRange {
  public:
    using Owned = std::vector<std::unique_ptr<GameObject>>;

    class Iterator {
      public:
        explicit Iterator(Owned::const_iterator at) : at_(at) {}
        GameObject* operator*() const { return at_->get(); }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const Iterator& other) const = default;

      private:
        Owned::const_iterator at_;
    };

    explicit ObjectRange(const Owned& objects) : objects_(objects) {}
    Iterator begin() const { return Iterator(objects_.begin()); }
    Iterator end() const { return Iterator(objects_.end()); }

  private:
    const Owned& objects_;
};

} // namespace pb
