// LiveRef: a weak handle to a component or object that reads as empty once its target is
// destroyed. Class-level `instance` members and cross-object links use it so that a controller
// of an unloaded scene no longer counts as live. Targets derive from LiveTarget.
#pragma once

#include <memory>

namespace pb {

// Base of everything a LiveRef can point at: holds the token whose expiry marks destruction.
class LiveTarget {
  public:
    LiveTarget() : token_(std::make_shared<char>(0)) {}
    LiveTarget(const LiveTarget&) : token_(std::make_shared<char>(0)) {}
    LiveTarget& operator=(const LiveTarget&) { return *this; }
    virtual ~LiveTarget() = default;

    // Called by the engine when the target is destroyed (before its memory goes away), so every
    // handle reads empty from then on, even during the rest of the frame.
    void expireLiveRefs() { token_.reset(); }
    bool isLive() const { return token_ != nullptr; }
    std::weak_ptr<char> liveToken() const { return token_; }

  private:
    std::shared_ptr<char> token_;
};

template <typename T> class LiveRef {
  public:
    LiveRef() = default;
    LiveRef(std::nullptr_t) {}
    LiveRef(T* target) { reset(target); }

    void reset(T* target = nullptr) {
        ptr_ = target;
        token_ =
            target ? static_cast<const LiveTarget*>(target)->liveToken() : std::weak_ptr<char>{};
    }
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const LiveRef& other) const { return get() == other.get(); }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

} // namespace pb
