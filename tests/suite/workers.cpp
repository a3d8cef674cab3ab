// The program's classes, compiled apart from the suite's cases (workers.h):
// what the suite holds each class to as it compiles, and the workers that
// the cases ask.

#include "workers.h"

#include "program.h"

#include <cstdint>
#include <iostream>
#include <string>
#include <type_traits>
#include <utility>

namespace {

// True when selvindu can be called on a T from outside the class.
template <class T, class = void>
struct callable_from_outside : std::false_type {};
template <class T>
struct callable_from_outside<T, std::void_t<decltype(std::declval<T&>().selvindu(0))>> : std::true_type {};

static_assert(std::is_abstract_v<Tootaja>, "a plain worker cannot be made");
static_assert(callable_from_outside<Tootaja>::value, "selvindu is public on the interface");
static_assert(sizeof(Tootaja) == sizeof(void*), "the interface holds nothing but its dispatch");
static_assert(!std::has_virtual_destructor_v<Tootaja> && std::is_trivially_destructible_v<Tootaja>,
              "the interface declares no destructor");

template <class W>
constexpr bool is_plain_worker() {
    return std::is_base_of_v<Tootaja, W> && std::is_convertible_v<W*, Tootaja*> && !std::is_abstract_v<W> &&
           std::is_default_constructible_v<W> && std::is_trivially_destructible_v<W> && sizeof(W) == sizeof(Tootaja) &&
           !callable_from_outside<W>::value;
}
static_assert(is_plain_worker<Resident>(), "Resident: public worker, no state, override private");
static_assert(is_plain_worker<Vooras>(), "Vooras: public worker, no state, override private");
static_assert(is_plain_worker<Liitlane>(), "Liitlane: public worker, no state, override private");

class NeverFlushes : public Tootaja {
public:
    void selvindu(std::int32_t p) override { std::cout << "NeverFlushes " << p << " maks=" << 0 << '\n'; }
};

}  // namespace

// The worker of each class that the promises name (promises.h), in the
// order that they give; a new worker is added here too.
Tootaja* worker_named(const std::string& name) {
    if (name == "Resident") return &the<Resident>();
    if (name == "Vooras") return &the<Vooras>();
    if (name == "Liitlane") return &the<Liitlane>();
    return nullptr;
}

void ask(Tootaja& w, std::int32_t p) { w.selvindu(p); }

Tootaja& never_flushes() {
    static NeverFlushes w;
    return w;
}
