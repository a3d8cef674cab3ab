// A worker whose allocation fails ends the run the standard way: the
// uncaught std::bad_alloc aborts the process with the standard library's own
// diagnostic, and every line written before it stays written.

#include "program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

// Makes the global operator new fail after this many more allocations.
void fail_new_after(int successes);

namespace {

struct Cut {
    const char* worker;  // the worker that cannot be allocated,
    int failing;         // as the program's n-th allocation
    const char* written;
};

class FailedAllocation : public ::testing::TestWithParam<Cut> {};

TEST_P(FailedAllocation, AbortsWithTheStandardDiagnosticAfterTheLinesBefore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = ::testing::TempDir() + "tulumaks_alloc_" + std::to_string(GetParam().failing);
    std::remove(path.c_str());

    // The death test catches what its statement throws, so the run is
    // started from a noexcept frame: an exception leaving it goes to
    // std::terminate, as one leaving main does.
    const auto run = [&]() noexcept {
        if (std::freopen(path.c_str(), "w", stdout) == nullptr) {
            std::_Exit(2);
        }
        fail_new_after(GetParam().failing - 1);
        tulumaks_main();
    };
    EXPECT_EXIT(run(), ::testing::KilledBySignal(SIGABRT), "std::bad_alloc");

    std::ifstream file(path, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(file), {}};
    file.close();
    std::remove(path.c_str());
    EXPECT_EQ(written, GetParam().written);
}

const Cut kCuts[] = {
    {"Resident", 1, ""},
    {"Vooras", 2, "Resident 250 maks=20\nResident 110 maks=0\n"},
    {"Liitlane", 3, "Resident 250 maks=20\nResident 110 maks=0\nV\xF5\xF5ras 200 maks=32\nV\xF5\xF5ras 100 maks=16\n"},
};
INSTANTIATE_TEST_SUITE_P(Worker, FailedAllocation, ::testing::ValuesIn(kCuts), [](const auto& cut) {
    return std::string(cut.param.worker);
});

}  // namespace
