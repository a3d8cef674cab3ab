// How main ends when things fail: a failed standard output gives status 1 and
// one line naming the failure; a worker whose allocation fails ends the run
// the standard way, the uncaught std::bad_alloc aborting the process with the
// standard library's own diagnostic, after every line written before it.

#include "capture.h"
#include "promises.h"
#include "workers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

// Makes the global operator new fail after this many more allocations.
void fail_new_after(int successes);

namespace {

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

struct StreamFailure {
    const char* name;
    int error;  // errno as the failed write sets it; 0: it sets none
    const char* message;
};
void PrintTo(const StreamFailure& f, std::ostream* os) { *os << f.name; }

class FailingStream : public ::testing::TestWithParam<StreamFailure> {};

// The message reaches the system whole, in one write, so that it never mixes
// with the messages of other programs that share standard error.
TEST_P(FailingStream, ExitsOneWithOneLineNamingIt) {
    WriteCapture err(2);
    FailingBuffer failing(GetParam().error);
    std::streambuf* const stdout_buffer = std::cout.rdbuf(&failing);
    errno = EINTR;  // left by some earlier call: not the writes' failure
    const int status = tulumaks_main();
    std::cout.rdbuf(stdout_buffer);
    std::cout.clear();
    EXPECT_EQ(status, kExitWriteError);
    EXPECT_EQ(err.writes(), std::vector<std::string>{os::line(GetParam().message)});
}

const StreamFailure kFailures[] = {
    {"NoSpace", ENOSPC, "tulumaks: write error: No space left on device"},
    {"NoErrno", 0, kBareWriteError},  // nothing to name
};
INSTANTIATE_TEST_SUITE_P(Main, FailingStream, ::testing::ValuesIn(kFailures), by_name<StreamFailure>);

struct Allocation {
    const char* name;  // the worker that cannot be allocated,
    int failing;       // as the program's n-th allocation,
    int lines;         // after this many lines of the output
};
void PrintTo(const Allocation& a, std::ostream* os) { *os << a.name; }

class FailedAllocationDeathTest : public ::testing::TestWithParam<Allocation> {};

TEST_P(FailedAllocationDeathTest, AbortsWithTheStandardDiagnosticAfterTheLinesBefore) {
    GTEST_FLAG_SET(death_test_style, TULUMAKS_DEATH_TEST_STYLE);
    // Not named for this process: a threadsafe death test runs the whole test
    // again in a child, and this process reads the file that the child wrote.
    const std::string path = ::testing::TempDir() + "tulumaks_alloc_" + std::to_string(GetParam().failing);
    os::remove(path);

    // The death test catches what its statement throws, so the run is
    // started from a noexcept frame: an exception leaving it goes to
    // std::terminate, as one leaving main does.
    const auto run = [&]() noexcept {
        if (!os::reopen_stdout(path)) {
            std::_Exit(2);
        }
        fail_new_after(GetParam().failing - 1);
        tulumaks_main();
    };
#ifdef _WIN32
    // Windows has no signals: abort ends a process with an exit code.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(kWindowsAbortCode), "std::bad_alloc");
#else
    EXPECT_EXIT(run(), ::testing::KilledBySignal(SIGABRT), "std::bad_alloc");
#endif

    const std::string written = slurp(path);
    os::remove(path);
    // The lines before the failure, each named, so that a wrong line shows
    // which worker wrote it.
    const std::vector<std::string> lines = golden_lines();
    std::string expected;
    for (std::size_t i = 0; i < static_cast<std::size_t>(GetParam().lines) && i < lines.size(); ++i) {
        EXPECT_EQ(written.substr(expected.size(), lines[i].size()), lines[i])
            << "line " << i + 1 << " of the output, written before " << GetParam().name << " failed";
        expected += lines[i];
    }
    EXPECT_EQ(written.size(), expected.size()) << "what was written before " << GetParam().name << " failed:\n"
                                               << written;
}

// A case a promised worker: main allocates each in turn, after the lines of
// those before it.
std::vector<Allocation> allocations() {
    std::vector<Allocation> cases;
    int lines = 0;
    for (const Worker& w : kWorkers) {
        cases.push_back({w.name, static_cast<int>(cases.size()) + 1, lines});
        lines += static_cast<int>(w.amounts.size());
    }
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Worker, FailedAllocationDeathTest, ::testing::ValuesIn(allocations()), by_name<Allocation>);

}  // namespace
