// Object: the base of scene objects and components, carrying a life token.
// Ref<T>: a handle that reads as null once its target has been destroyed, so a stale
// reference never reaches freed memory or a newer object.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace pm {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    virtual ~Object() { token_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return token_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

protected:
    friend class Scene;
    void MarkDead() { token_->alive = false; }
    // Every reference made so far reads null from now on; the object lives on under a new
    // token (an object put away for reuse must look destroyed to whoever held it).
    void RenewToken() {
        token_->alive = false;
        token_ = std::make_shared<LifeToken>();
    }

private:
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), token_(target ? target->lifeToken() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.get()), token_(other.get() ? other.token() : nullptr) {}

    [[nodiscard]] T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferenced a null or destroyed Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    // Compares targets; two references to destroyed objects are both null and equal.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    const std::shared_ptr<LifeToken>& token() const { return token_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace pm
