// Base of scene objects and components, and the weak handle that reads null once its target is destroyed.
#pragma once

#include <memory>
#include <type_traits>

namespace zb {

// Shared between an object and every handle to it; outlives the object.
struct LifeToken {
    bool alive = true;
};

class Object {
  public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->alive = false; }

    // False from the moment destruction takes effect (end of frame, or at once for immediate destruction).
    bool alive() const { return token_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

  protected:
    void markDead() { token_->alive = false; }

  private:
    std::shared_ptr<LifeToken> token_;
    friend class Engine;
};

// A non-owning reference to an Object (or a subclass) that reads as null after its target is destroyed.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : ptr_(p), token_(p ? p->lifeToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) : ptr_(o.raw()), token_(o.token()) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Identity comparison: two handles to one object are equal even after it died.
    bool operator==(const Handle& o) const { return ptr_ == o.ptr_ && token_ == o.token_; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    template <class U>
    Handle<U> cast() const {
        U* u = dynamic_cast<U*>(get());
        return u ? Handle<U>(u) : Handle<U>();
    }

    // The pointer as stored, alive or not: for identity only, never dereference.
    T* raw() const { return ptr_; }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace zb
