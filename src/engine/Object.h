#pragma once
#include <cstddef>
#include <memory>

namespace engine {

// Shared by an engine object and every handle to it; cleared when the object is destroyed so
// that handles read as empty instead of dangling.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->alive = false; }

    const std::shared_ptr<LifeToken>& Token() const { return token_; }
    bool IsAlive() const { return token_->alive; }

private:
    std::shared_ptr<LifeToken> token_;
};

// A non-owning handle that reads as null once its object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->Token() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { ptr_ = nullptr; token_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
