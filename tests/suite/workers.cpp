// The program's classes, compiled apart from the suite's cases (workers.h):
// what the suite holds each class that the promises name to as it compiles,
// and the workers that the cases ask.

#include "workers.h"

#include "promises.h"

// Each class that the promises name, declared before the program defines
// it, so that one the program lacks stays incomplete here instead of
// failing the build: the suite then names it (Promises.NameClassesOfTheProgram).
#define TULUMAKS_DECLARE(name, ...) class name;
TULUMAKS_WORKERS(TULUMAKS_DECLARE)
#undef TULUMAKS_DECLARE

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

// True when T is defined, not only declared.
template <class T, class = void>
struct defined : std::false_type {};
template <class T>
struct defined<T, std::void_t<decltype(sizeof(T))>> : std::true_type {};

static_assert(std::is_abstract_v<Tootaja>, "a plain worker cannot be made");
static_assert(callable_from_outside<Tootaja>::value, "selvindu is public on the interface");
static_assert(sizeof(Tootaja) == sizeof(void*), "the interface holds nothing but its dispatch");
static_assert(!std::has_virtual_destructor_v<Tootaja> && std::is_trivially_destructible_v<Tootaja>,
              "the interface declares no destructor");

// A public worker with no state and its override private, or a class that
// the program does not define.
template <class W>
constexpr bool plain_worker_if_defined() {
    if constexpr (defined<W>::value) {
        return std::is_base_of_v<Tootaja, W> && std::is_convertible_v<W*, Tootaja*> && !std::is_abstract_v<W> &&
               std::is_default_constructible_v<W> && std::is_trivially_destructible_v<W> &&
               sizeof(W) == sizeof(Tootaja) && !callable_from_outside<W>::value;
    } else {
        return true;
    }
}
#define TULUMAKS_CHECK(name, ...)                                                                                      \
    static_assert(plain_worker_if_defined<name>(), #name ": public worker, no state, override private");
TULUMAKS_WORKERS(TULUMAKS_CHECK)
#undef TULUMAKS_CHECK

// The one worker of class W, or none where the program does not define it.
template <class W>
Tootaja* worker_if_defined() {
    if constexpr (defined<W>::value) {
        return &the<W>();
    } else {
        return nullptr;
    }
}

class NeverFlushes : public Tootaja {
public:
    void selvindu(std::int32_t p) override { std::cout << "NeverFlushes " << p << " maks=" << 0 << '\n'; }
};

}  // namespace

Tootaja* worker_named(const std::string& name) {
#define TULUMAKS_NAMED(class_name, ...)                                                                                \
    if (name == #class_name) return worker_if_defined<class_name>();
    TULUMAKS_WORKERS(TULUMAKS_NAMED)
#undef TULUMAKS_NAMED
    return nullptr;
}

void ask(Tootaja& w, std::int32_t p) { w.selvindu(p); }

Tootaja& never_flushes() {
    static NeverFlushes w;
    return w;
}
