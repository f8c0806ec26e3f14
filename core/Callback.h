// A callback of one loosely typed argument that can be compared: two callbacks are the same when they call the same
// function on the same target. The timer service finds its entries this way (a std::function cannot be compared).
#pragma once

#include <any>
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/scene/Object.h"

namespace zb {

namespace detail {

// The value a typed handler receives from a loosely typed argument: the held value when it has that type, else a
// value-initialised one.
template <class A>
std::decay_t<A> CallbackArg(const std::any& v) {
    using U = std::decay_t<A>;
    if constexpr (std::is_same_v<U, std::any>) {
        return v;
    } else {
        if (const U* p = std::any_cast<U>(&v)) return *p;
        return U{};
    }
}

inline uint64_t NextCallbackSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

template <class F>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

template <class M>
struct MethodTraits {
    static constexpr bool known = false;
};
template <class C>
struct MethodTraits<void (C::*)()> {
    static constexpr bool known = true;
    static constexpr int arity = 0;
    using Class = C;
};
template <class C>
struct MethodTraits<void (C::*)() const> : MethodTraits<void (C::*)()> {};
template <class C, class A>
struct MethodTraits<void (C::*)(A)> {
    static constexpr bool known = true;
    static constexpr int arity = 1;
    using Class = C;
    using Arg = A;
};
template <class C, class A>
struct MethodTraits<void (C::*)(A) const> : MethodTraits<void (C::*)(A)> {};

}  // namespace detail

class Callback {
  public:
    using Fn = std::function<void(const std::any&)>;

    Callback() = default;
    Callback(std::nullptr_t) {}

    // A method of `target` taking no argument or one (a typed argument receives the held value when the types
    // match, else a default one). When the target is an engine object, the callback goes dead with it.
    template <class T, class M>
    requires(std::is_member_function_pointer_v<M>&& detail::MethodTraits<M>::known&&
                 std::is_base_of_v<typename detail::MethodTraits<M>::Class, T>) Callback(T* target, M method)
        : target_(target) {
        setKey(method);
        if (target) {
            if constexpr (detail::MethodTraits<M>::arity == 0) {
                fn_ = [target, method](const std::any&) { (target->*method)(); };
            } else {
                using A = typename detail::MethodTraits<M>::Arg;
                fn_ = [target, method](const std::any& v) { (target->*method)(detail::CallbackArg<A>(v)); };
            }
        }
        watch(target);
    }

    // A free function.
    Callback(void (*fn)(const std::any&)) {
        setKey(fn);
        if (fn) fn_ = fn;
    }
    Callback(void (*fn)()) {
        setKey(fn);
        if (fn) fn_ = [fn](const std::any&) { fn(); };
    }

    // Any other callable. Its identity is its type (one lambda expression is one function) plus the target given;
    // two callbacks made from one lambda expression for one target are the same, whatever they captured. A
    // std::function carries no such identity: each one wrapped here is its own callback (its copies are the same).
    template <class F>
    requires(!std::is_pointer_v<std::decay_t<F>> && !std::is_same_v<std::decay_t<F>, Callback> &&
             (std::invocable<const std::decay_t<F>&, const std::any&> || std::invocable<const std::decay_t<F>&>))
        Callback(F&& f)
        : Callback(static_cast<const void*>(nullptr), std::forward<F>(f)) {}

    template <class T, class F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>> &&
             (std::invocable<const std::decay_t<F>&, const std::any&> || std::invocable<const std::decay_t<F>&>))
        Callback(T* target, F&& f)
        : target_(target), kind_(&typeid(std::decay_t<F>)) {
        using G = std::decay_t<F>;
        if constexpr (std::invocable<const G&, const std::any&>) {
            fn_ = Fn(std::forward<F>(f));
        } else {
            fn_ = [g = G(std::forward<F>(f))](const std::any&) { g(); };
        }
        if constexpr (detail::IsStdFunction<G>::value) {
            setKey(detail::NextCallbackSerial());
        }
        if constexpr (!std::is_void_v<T>) watch(target);
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }

    // False once an engine object it was bound to has been destroyed; such a callback must not be called.
    bool alive() const { return !life_ || life_->alive; }

    // Calls the function; a dead or empty callback does nothing.
    void operator()(const std::any& arg = {}) const {
        if (fn_ && alive()) fn_(arg);
    }

    // Same target and same function.
    bool operator==(const Callback& o) const {
        if (target_ != o.target_) return false;
        if (kind_ == nullptr || o.kind_ == nullptr) return kind_ == o.kind_;
        if (*kind_ != *o.kind_) return false;
        return same_ == nullptr || same_(key_, o.key_);
    }

    const void* target() const { return target_; }

  private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class M>
    void setKey(M m) {
        static_assert(sizeof(M) <= sizeof(Key), "function pointer does not fit the callback key");
        static_assert(std::is_trivially_copyable_v<M>);
        kind_ = &typeid(M);
        std::memcpy(key_.data(), &m, sizeof(M));
        same_ = [](const Key& a, const Key& b) {
            M ma, mb;
            std::memcpy(&ma, a.data(), sizeof(M));
            std::memcpy(&mb, b.data(), sizeof(M));
            return ma == mb;
        };
    }

    template <class T>
    void watch(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) life_ = target->lifeToken();
        }
    }

    Fn fn_;
    const void* target_ = nullptr;
    const std::type_info* kind_ = nullptr;
    Key key_{};
    bool (*same_)(const Key&, const Key&) = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace zb
