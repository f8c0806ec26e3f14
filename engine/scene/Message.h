// Named messages: a method name plus one optional value, delivered to every component of one object that registered a
// handler of that name, in attach order. C++ has no reflection, so each component class lists its handlers in a table.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Math.h"

namespace zb {

class Component;
class GameObject;

using MessageValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, Vector2, Vector3,
                                  Vector4, Color, Quaternion, GameObject*>;

namespace detail {

// Converts the delivered value to what the handler takes; numbers convert between each other, anything else that
// does not match gives a default value.
// By value whatever the handler's parameter type, so that a handler taking a const reference never sees a temporary
// that is gone.
template <class T, class U = std::decay_t<T>>
U MessageArg(const MessageValue& v) {
    if (auto p = std::get_if<U>(&v)) return *p;
    if constexpr (std::is_arithmetic_v<U>) {
        if (auto p = std::get_if<int32_t>(&v)) return static_cast<U>(*p);
        if (auto p = std::get_if<int64_t>(&v)) return static_cast<U>(*p);
        if (auto p = std::get_if<float>(&v)) return static_cast<U>(*p);
        if (auto p = std::get_if<double>(&v)) return static_cast<U>(*p);
        if (auto p = std::get_if<bool>(&v)) return static_cast<U>(*p);
    }
    if constexpr (std::is_same_v<U, Vector3>) {
        if (auto p = std::get_if<Vector2>(&v)) return Vector3(*p);
    }
    if constexpr (std::is_same_v<U, Vector2>) {
        if (auto p = std::get_if<Vector3>(&v)) return Vector2(p->x, p->y);
    }
    return U{};
}

template <class C>
void Invoke(C& c, void (C::*fn)(), const MessageValue&) {
    (c.*fn)();
}
template <class C, class A>
void Invoke(C& c, void (C::*fn)(A), const MessageValue& v) {
    (c.*fn)(MessageArg<A>(v));
}

}  // namespace detail

class MessageTable {
  public:
    using Handler = void (*)(Component&, const MessageValue&);
    struct Entry {
        const char* name;
        Handler handler;
    };

    MessageTable(const MessageTable* base, std::initializer_list<Entry> entries) : base_(base), entries_(entries) {}

    // The class's own handler of that name, else the base class's; null when none.
    Handler Find(std::string_view name) const {
        for (const MessageTable* t = this; t; t = t->base_)
            for (const Entry& e : t->entries_)
                if (name == e.name) return e.handler;
        return nullptr;
    }

  private:
    const MessageTable* base_;
    std::vector<Entry> entries_;
};

}  // namespace zb

// One entry of a component class's message table: ZB_MESSAGE(qTween, qtuPosition).
#define ZB_MESSAGE(Class, method)                                                                                     \
    ::zb::MessageTable::Entry {                                                                                       \
#method, [](::zb::Component & c,                                                                              \
                    const ::zb::MessageValue& v) { ::zb::detail::Invoke(static_cast<Class&>(c), &Class::method, v); } \
    }

// Declares the message table of a component class; list entries with ZB_MESSAGE.
#define ZB_MESSAGES(Class, Base, ...)                                               \
    const ::zb::MessageTable* messageTable() const override {                       \
        static const ::zb::MessageTable table(Base::messageTable(), {__VA_ARGS__}); \
        return &table;                                                              \
    }
