// How main ends when things fail: a failed standard output gives status 1 and
// one line naming the failure; a worker whose allocation fails ends the run
// the standard way, the uncaught std::bad_alloc aborting the process with the
// standard library's own diagnostic, after every line written before it.

#include "capture.h"
#include "program.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>

// Makes the global operator new fail after this many more allocations.
void fail_new_after(int successes);

namespace {

// The first n lines of the program's whole output.
std::string golden_lines(int n) {
    const std::string golden = slurp(GOLDEN_OUTPUT);
    std::size_t end = 0;
    for (int i = 0; i < n; ++i) {
        end = golden.find(os::eol, end);
        if (end == std::string::npos) {
            ADD_FAILURE() << GOLDEN_OUTPUT << " has fewer than " << n << " lines";
            return golden;
        }
        end += os::eol.size();
    }
    return golden.substr(0, end);
}

// A stream buffer whose every write fails, setting errno to error as a failed
// write of the system's would, or, with error 0, leaving errno as it was.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(int error) : error_(error) {}

protected:
    int_type overflow(int_type /*c*/) override {
        fail();
        return traits_type::eof();
    }
    std::streamsize xsputn(const char* /*s*/, std::streamsize /*n*/) override {
        fail();
        return 0;
    }

private:
    void fail() const {
        if (error_ != 0) errno = error_;
    }
    int error_;
};

struct Failure {
    const char* name;
    int error;  // errno as the failed write sets it; 0: it sets none
    const char* message;
};

class WriteFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(WriteFailure, EndsWithStatusOneAndOneLine) {
    const Capture err(2);
    FailingBuffer failing(GetParam().error);
    std::streambuf* const stdout_buffer = std::cout.rdbuf(&failing);
    errno = EINTR;  // left by some earlier call: not the writes' failure
    const int status = tulumaks_main();
    std::cout.rdbuf(stdout_buffer);
    std::cout.clear();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.bytes(), os::line(GetParam().message));
}

const Failure kFailures[] = {
    {"NoSpace", ENOSPC, "tulumaks: write error: No space left on device"},
    {"NoErrno", 0, "tulumaks: write error"},  // nothing to name
};
INSTANTIATE_TEST_SUITE_P(Main, WriteFailure, ::testing::ValuesIn(kFailures), [](const auto& failure) {
    return std::string(failure.param.name);
});

struct Allocation {
    const char* worker;  // the worker that cannot be allocated,
    int failing;         // as the program's n-th allocation,
    int lines;           // after this many lines of the output
};

class FailedAllocationDeathTest : public ::testing::TestWithParam<Allocation> {};

TEST_P(FailedAllocationDeathTest, AbortsWithTheStandardDiagnosticAfterTheLinesBefore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Not named for this process: a threadsafe death test runs the whole test
    // again in a child, and this process reads the file that the child wrote.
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
#ifdef _WIN32
    // Windows has no signals: abort ends a process with exit code 3.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(3), "std::bad_alloc");
#else
    EXPECT_EXIT(run(), ::testing::KilledBySignal(SIGABRT), "std::bad_alloc");
#endif

    const std::string written = slurp(path);
    std::remove(path.c_str());
    EXPECT_EQ(written, golden_lines(GetParam().lines));
}

const Allocation kAllocations[] = {
    {"Resident", 1, 0},
    {"Vooras", 2, 2},
    {"Liitlane", 3, 4},
};
INSTANTIATE_TEST_SUITE_P(Worker,
                         FailedAllocationDeathTest,
                         ::testing::ValuesIn(kAllocations),
                         [](const auto& allocation) { return std::string(allocation.param.worker); });

}  // namespace
