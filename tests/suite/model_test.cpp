// The tax rules and the report line, through the worker interface.

#include "capture.h"
#include "program.h"
#include "promises.h"
#include "suite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <limits>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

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

// One object of each kind, the<W>() (program.h), serves every row of the
// tables below: workers hold no state (Worker.KeepsNoStateBetweenCalls holds
// that), and a row names its worker by that function, which a table of
// constants can hold.

struct Case {
    Tootaja& (*worker)();  // the<Resident>, the<Vooras> or the<Liitlane>
    std::int32_t p;
    const char* line;  // without its line end
};

// What one call of selvindu handed to the system, without any flush of ours.
std::string line_of(const Case& c) {
    const Capture out(1);
    c.worker().selvindu(c.p);
    return out.bytes();
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// A failing case is shown by the line it expects.
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class TaxRules : public ::testing::TestWithParam<Case> {};

std::string case_name(const ::testing::TestParamInfo<Case>& c) {
    const std::string p = std::to_string(c.param.p);
    return p[0] == '-' ? "amountMinus" + p.substr(1) : "amount" + p;
}

TEST_P(TaxRules, WritesAndFlushesTheExactLine) { EXPECT_EQ(line_of(GetParam()), os::line(GetParam().line)); }

const Case kResidentCases[] = {
    {the<Resident>, 250, "Resident 250 maks=20"},
    {the<Resident>, 110, "Resident 110 maks=0"},
    {the<Resident>, 150, "Resident 150 maks=0"},  // strictly above the threshold only
    {the<Resident>, 151, "Resident 151 maks=0"},  // 0.2 truncated
    {the<Resident>, 154, "Resident 154 maks=0"},
    {the<Resident>, 155, "Resident 155 maks=1"},
    {the<Resident>, 160, "Resident 160 maks=2"},
    {the<Resident>, 0, "Resident 0 maks=0"},
    {the<Resident>, -5, "Resident -5 maks=0"},
    {the<Resident>, kMax, "Resident 2147483647 maks=429496699"},
    {the<Resident>, kMin, "Resident -2147483648 maks=0"},
};
INSTANTIATE_TEST_SUITE_P(Resident, TaxRules, ::testing::ValuesIn(kResidentCases), case_name);

const Case kVoorasCases[] = {
    {the<Vooras>, 200, "V\xF5\xF5ras 200 maks=32"},
    {the<Vooras>, 100, "V\xF5\xF5ras 100 maks=16"},
    {the<Vooras>, 0, "V\xF5\xF5ras 0 maks=0"},
    {the<Vooras>, 1, "V\xF5\xF5ras 1 maks=0"},
    {the<Vooras>, 6, "V\xF5\xF5ras 6 maks=0"},  // 0.96 truncated
    {the<Vooras>, 7, "V\xF5\xF5ras 7 maks=1"},
    {the<Vooras>, 25, "V\xF5\xF5ras 25 maks=4"},
    {the<Vooras>, -1, "V\xF5\xF5ras -1 maks=0"},  // toward zero, not down
    {the<Vooras>, -7, "V\xF5\xF5ras -7 maks=-1"},
    {the<Vooras>, -25, "V\xF5\xF5ras -25 maks=-4"},
    {the<Vooras>, -100, "V\xF5\xF5ras -100 maks=-16"},
    {the<Vooras>, kMax, "V\xF5\xF5ras 2147483647 maks=343597383"},
    {the<Vooras>, kMin, "V\xF5\xF5ras -2147483648 maks=-343597383"},
};
INSTANTIATE_TEST_SUITE_P(Vooras, TaxRules, ::testing::ValuesIn(kVoorasCases), case_name);

const Case kLiitlaneCases[] = {
    {the<Liitlane>, 200, "Liitlane 200 maks=0"},
    {the<Liitlane>, 1000, "Liitlane 1000 maks=150"},
    {the<Liitlane>, 500, "Liitlane 500 maks=0"},
    {the<Liitlane>, 503, "Liitlane 503 maks=0"},  // 0.9 truncated
    {the<Liitlane>, 504, "Liitlane 504 maks=1"},
    {the<Liitlane>, 510, "Liitlane 510 maks=3"},
    {the<Liitlane>, 600, "Liitlane 600 maks=30"},
    {the<Liitlane>, -1, "Liitlane -1 maks=0"},
    {the<Liitlane>, kMax, "Liitlane 2147483647 maks=644244944"},
    {the<Liitlane>, kMin, "Liitlane -2147483648 maks=0"},
};
INSTANTIATE_TEST_SUITE_P(Liitlane, TaxRules, ::testing::ValuesIn(kLiitlaneCases), case_name);

// The program's worker of each class that the promises name (promises.h),
// in the order that they give; a new worker is added here too.
Tootaja* worker_named(const std::string& name) {
    if (name == "Resident") return &the<Resident>();
    if (name == "Vooras") return &the<Vooras>();
    if (name == "Liitlane") return &the<Liitlane>();
    return nullptr;
}

// Each worker taxes as its promised rule says, which is what the documents
// show: for zero, negatives, the ends of the 32-bit range, the amounts that
// main asks for and, for a threshold, every amount from 10 below it to 20
// above it.
TEST(Workers, TaxByTheirPromisedRules) {
    for (const Worker& promised : kWorkers) {
        SCOPED_TRACE(promised.name);
        Tootaja* w = worker_named(promised.name);
        ASSERT_NE(w, nullptr) << "the program has no worker " << promised.name << " (see worker_named)";
        std::vector<std::int32_t> amounts{kMin, -1000, -100, -25, -7, -6, -1, 0, 1, 6, 7, 25, 100, 1000, kMax};
        amounts.insert(amounts.end(), promised.amounts.begin(), promised.amounts.end());
        if (promised.threshold) {
            for (std::int32_t p = promised.above - 10; p <= promised.above + 20; ++p) amounts.push_back(p);
        }
        for (const std::int32_t p : amounts) {
            const Capture out(1);
            w->selvindu(p);
            EXPECT_EQ(out.bytes(), os::line(promised.label + after_label(promised, p)));
        }
    }
}

// The capture shows only what was handed to the system, so that a line
// that selvindu leaves unflushed fails the cases above.
TEST(Capture, ShowsNoLineUntilItIsFlushed) {
    const Capture out(1);
    std::cout << "held\n";
    EXPECT_EQ(out.bytes(), "");
    std::cout << std::flush;
    EXPECT_EQ(out.bytes(), os::line("held"));
}

// The capture's known-bad input: a worker that writes its line as the
// workers do, piece by piece, and never flushes. None of it may show, so
// that the flush cases fail on such a worker on every platform (Wine's C
// runtime would otherwise hand the line end to the file itself).
class NeverFlushes : public Tootaja {
public:
    void selvindu(std::int32_t p) override { std::cout << "NeverFlushes " << p << " maks=" << 0 << '\n'; }
};

TEST(Capture, ShowsNothingOfAWorkerThatNeverFlushes) {
    const Capture out(1);
    NeverFlushes worker;
    Tootaja& w = worker;
    w.selvindu(1);
    EXPECT_EQ(out.bytes(), "");
    std::cout << std::flush;
}

TEST(Worker, KeepsNoStateBetweenCalls) {
    const Capture out(1);
    Tootaja& w = the<Vooras>();
    w.selvindu(-7);
    w.selvindu(-7);
    EXPECT_EQ(out.bytes(), os::line("V\xF5\xF5ras -7 maks=-1") + os::line("V\xF5\xF5ras -7 maks=-1"));
}

}  // namespace
