// The tax rules and the report line, through the worker interface.

#include "capture.h"
#include "promises.h"
#include "suite.h"
#include "workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One object of each kind (workers.h) serves every case below: workers hold
// no state (Worker.KeepsNoStateBetweenCalls holds that), and a case names
// its worker by its class.

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The promised worker of the class named; nullptr for none.
const Worker* promised(const std::string& name) {
    for (const Worker& w : kWorkers) {
        if (name == w.name) return &w;
    }
    return nullptr;
}

struct Case {
    std::string worker;  // the class
    std::int32_t p;
    std::string line;  // without its line end
};

// A failing case is shown by the line it expects.
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.line << '"'; }

// The amounts that a worker's rule can go wrong on, each once: those that
// main asks for first, then zero, small and large amounts of both signs, the
// ends of the 32-bit range, the amounts around each step of the tax by one
// (the rate's truncation: toward zero, not down) and, for a threshold, every
// amount from 10 below it to 20 above it.
std::vector<Case> cases_of(const char* name) {
    const Worker& w = *promised(name);
    std::vector<std::int64_t> amounts(w.amounts.begin(), w.amounts.end());
    for (const std::int64_t p : {0, 1, -1, 6, 7, -6, -7, 25, -25, 100, -100, 1000, -1000}) amounts.push_back(p);
    amounts.push_back(kMax);
    amounts.push_back(kMin);
    const std::int64_t step = w.rate_percent > 0 ? (100 + w.rate_percent - 1) / w.rate_percent : 1;
    const std::int64_t base = w.threshold ? w.above : 0;
    for (const std::int64_t k : {1, 2}) {
        amounts.push_back(base + k * step - 1);
        amounts.push_back(base + k * step);
        if (!w.threshold) {
            amounts.push_back(-(k * step - 1));
            amounts.push_back(-k * step);
        }
    }
    if (w.threshold) {
        for (std::int64_t p = base - 10; p <= base + 20; ++p) amounts.push_back(p);
    }
    std::vector<Case> cases;
    for (const std::int64_t p : amounts) {
        if (p < kMin || p > kMax) continue;
        const auto q = static_cast<std::int32_t>(p);
        if (std::none_of(cases.begin(), cases.end(), [q](const Case& c) { return c.p == q; }))
            cases.push_back({w.name, q, w.label + after_label(w, q)});
    }
    return cases;
}

// What one call of selvindu handed to the system, without any flush of ours.
std::string line_of(const Case& c) {
    Tootaja* w = worker_named(c.worker);
    if (w == nullptr) return "no worker " + c.worker;
    const Capture out(1);
    ask(*w, c.p);
    return out.bytes();
}

class TaxRules : public ::testing::TestWithParam<Case> {};

std::string case_name(const ::testing::TestParamInfo<Case>& c) {
    const std::string p = std::to_string(c.param.p);
    return p[0] == '-' ? "amountMinus" + p.substr(1) : "amount" + p;
}

// Each worker taxes as its promised rule says, which is what the documents
// show, and writes and flushes its line.
TEST_P(TaxRules, WritesAndFlushesTheExactLine) { EXPECT_EQ(line_of(GetParam()), os::line(GetParam().line)); }

#define TULUMAKS_CASES(name, ...)                                                                                      \
    INSTANTIATE_TEST_SUITE_P(name, TaxRules, ::testing::ValuesIn(cases_of(#name)), case_name);
TULUMAKS_WORKERS(TULUMAKS_CASES)
#undef TULUMAKS_CASES

// Each worker that the promises name is a class of the program.
TEST(Promises, NameClassesOfTheProgram) {
    for (const Worker& w : kWorkers) {
        EXPECT_NE(worker_named(w.name), nullptr)
            << "tests/suite/promises.h has a row for " << w.name << ", and main.cpp has no class of that name";
    }
}

// The leak checks admit a block for each worker: as many as the build counts
// rows of the promises (tests/CMakeLists.txt).
TEST(Promises, HaveTheRowsThatTheLeakChecksCount) { EXPECT_EQ(kWorkers.size(), std::size_t{TULUMAKS_WORKER_ROWS}); }

// The rules give the taxes worked out by hand, so that a rule that the
// program and the promises got wrong alike fails too: the rules of each kind
// of worker, on the amounts where they go wrong.
TEST(Rules, GiveTheTaxesWorkedOutByHand) {
    struct Worked {
        bool threshold;
        std::int32_t above;
        int rate_percent;
        std::int32_t p;
        std::int64_t tax;
    };
    const Worked taxes[] = {
        {true, 150, 20, 250, 20},
        {true, 150, 20, 110, 0},
        {true, 150, 20, 150, 0},  // strictly above the threshold only
        {true, 150, 20, 151, 0},  // 0.2 truncated
        {true, 150, 20, 154, 0},
        {true, 150, 20, 155, 1},
        {true, 150, 20, 160, 2},
        {true, 150, 20, 0, 0},
        {true, 150, 20, -5, 0},
        {true, 150, 20, kMax, 429496699},
        {true, 150, 20, kMin, 0},
        {false, 0, 16, 200, 32},
        {false, 0, 16, 100, 16},
        {false, 0, 16, 0, 0},
        {false, 0, 16, 1, 0},
        {false, 0, 16, 6, 0},  // 0.96 truncated
        {false, 0, 16, 7, 1},
        {false, 0, 16, 25, 4},
        {false, 0, 16, -1, 0},  // toward zero, not down
        {false, 0, 16, -7, -1},
        {false, 0, 16, -25, -4},
        {false, 0, 16, -100, -16},
        {false, 0, 16, kMax, 343597383},
        {false, 0, 16, kMin, -343597383},
        {true, 500, 30, 200, 0},
        {true, 500, 30, 1000, 150},
        {true, 500, 30, 500, 0},
        {true, 500, 30, 503, 0},  // 0.9 truncated
        {true, 500, 30, 504, 1},
        {true, 500, 30, 510, 3},
        {true, 500, 30, 600, 30},
        {true, 500, 30, -1, 0},
        {true, 500, 30, kMax, 644244944},
        {true, 500, 30, kMin, 0},
    };
    for (const Worked& t : taxes) {
        const Worker rule{"", "", "", "", "", t.threshold, t.above, t.rate_percent, {}};
        EXPECT_EQ(tax_by_rule(rule, t.p), t.tax) << t.p << (t.threshold ? " above " + std::to_string(t.above) : "")
                                                 << " at " << t.rate_percent << " hundredths";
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

// The capture's known-bad input: a worker that never flushes
// (workers.h). None of its line may show, so that the flush cases fail on
// such a worker on every platform (Wine's C runtime would otherwise hand the
// line end to the file itself).
TEST(Capture, ShowsNothingOfAWorkerThatNeverFlushes) {
    const Capture out(1);
    ask(never_flushes(), 1);
    EXPECT_EQ(out.bytes(), "");
    std::cout << std::flush;
}

TEST(Worker, KeepsNoStateBetweenCalls) {
    for (const Worker& promised_worker : kWorkers) {
        Tootaja* w = worker_named(promised_worker.name);
        if (w == nullptr) continue;  // Promises.NameClassesOfTheProgram
        const Capture out(1);
        ask(*w, -7);
        ask(*w, -7);
        const std::string line = os::line(promised_worker.label + after_label(promised_worker, -7));
        EXPECT_EQ(out.bytes(), line + line) << promised_worker.name;
    }
}

}  // namespace
