// The tax rules and the report line, through the worker interface.

#include "capture.h"
#include "promises.h"
#include "suite.h"
#include "workers.h"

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

// One object of each kind (workers.h) serves every row of the tables below:
// workers hold no state (Worker.KeepsNoStateBetweenCalls holds that), and a
// row names its worker by its class.

struct Case {
    const char* worker;  // the class
    std::int32_t p;
    const char* line;  // without its line end
};

// What one call of selvindu handed to the system, without any flush of ours.
std::string line_of(const Case& c) {
    Tootaja* w = worker_named(c.worker);
    if (w == nullptr) return std::string("no worker ") + c.worker;
    const Capture out(1);
    ask(*w, c.p);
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
    {"Resident", 250, "Resident 250 maks=20"},
    {"Resident", 110, "Resident 110 maks=0"},
    {"Resident", 150, "Resident 150 maks=0"},  // strictly above the threshold only
    {"Resident", 151, "Resident 151 maks=0"},  // 0.2 truncated
    {"Resident", 154, "Resident 154 maks=0"},
    {"Resident", 155, "Resident 155 maks=1"},
    {"Resident", 160, "Resident 160 maks=2"},
    {"Resident", 0, "Resident 0 maks=0"},
    {"Resident", -5, "Resident -5 maks=0"},
    {"Resident", kMax, "Resident 2147483647 maks=429496699"},
    {"Resident", kMin, "Resident -2147483648 maks=0"},
};
INSTANTIATE_TEST_SUITE_P(Resident, TaxRules, ::testing::ValuesIn(kResidentCases), case_name);

const Case kVoorasCases[] = {
    {"Vooras", 200, "V\xF5\xF5ras 200 maks=32"},
    {"Vooras", 100, "V\xF5\xF5ras 100 maks=16"},
    {"Vooras", 0, "V\xF5\xF5ras 0 maks=0"},
    {"Vooras", 1, "V\xF5\xF5ras 1 maks=0"},
    {"Vooras", 6, "V\xF5\xF5ras 6 maks=0"},  // 0.96 truncated
    {"Vooras", 7, "V\xF5\xF5ras 7 maks=1"},
    {"Vooras", 25, "V\xF5\xF5ras 25 maks=4"},
    {"Vooras", -1, "V\xF5\xF5ras -1 maks=0"},  // toward zero, not down
    {"Vooras", -7, "V\xF5\xF5ras -7 maks=-1"},
    {"Vooras", -25, "V\xF5\xF5ras -25 maks=-4"},
    {"Vooras", -100, "V\xF5\xF5ras -100 maks=-16"},
    {"Vooras", kMax, "V\xF5\xF5ras 2147483647 maks=343597383"},
    {"Vooras", kMin, "V\xF5\xF5ras -2147483648 maks=-343597383"},
};
INSTANTIATE_TEST_SUITE_P(Vooras, TaxRules, ::testing::ValuesIn(kVoorasCases), case_name);

const Case kLiitlaneCases[] = {
    {"Liitlane", 200, "Liitlane 200 maks=0"},
    {"Liitlane", 1000, "Liitlane 1000 maks=150"},
    {"Liitlane", 500, "Liitlane 500 maks=0"},
    {"Liitlane", 503, "Liitlane 503 maks=0"},  // 0.9 truncated
    {"Liitlane", 504, "Liitlane 504 maks=1"},
    {"Liitlane", 510, "Liitlane 510 maks=3"},
    {"Liitlane", 600, "Liitlane 600 maks=30"},
    {"Liitlane", -1, "Liitlane -1 maks=0"},
    {"Liitlane", kMax, "Liitlane 2147483647 maks=644244944"},
    {"Liitlane", kMin, "Liitlane -2147483648 maks=0"},
};
INSTANTIATE_TEST_SUITE_P(Liitlane, TaxRules, ::testing::ValuesIn(kLiitlaneCases), case_name);

// Each worker taxes as its promised rule says, which is what the documents
// show: for zero, negatives, the ends of the 32-bit range, the amounts that
// main asks for and, for a threshold, every amount from 10 below it to 20
// above it.
TEST(Workers, TaxByTheirPromisedRules) {
    for (const Worker& promised : kWorkers) {
        SCOPED_TRACE(promised.name);
        Tootaja* w = worker_named(promised.name);
        ASSERT_NE(w, nullptr) << "the program has no worker " << promised.name << " (see workers.cpp)";
        std::vector<std::int32_t> amounts{kMin, -1000, -100, -25, -7, -6, -1, 0, 1, 6, 7, 25, 100, 1000, kMax};
        amounts.insert(amounts.end(), promised.amounts.begin(), promised.amounts.end());
        if (promised.threshold) {
            for (std::int32_t p = promised.above - 10; p <= promised.above + 20; ++p) amounts.push_back(p);
        }
        for (const std::int32_t p : amounts) {
            const Capture out(1);
            ask(*w, p);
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
    Tootaja* w = worker_named("Vooras");
    ASSERT_NE(w, nullptr);
    const Capture out(1);
    ask(*w, -7);
    ask(*w, -7);
    EXPECT_EQ(out.bytes(), os::line("V\xF5\xF5ras -7 maks=-1") + os::line("V\xF5\xF5ras -7 maks=-1"));
}

}  // namespace
