// The known-bad inputs of the suite's main (suite_main.cpp), which the tests
// rejects.case_* run by a filter each: a case that never returns, which its
// time limit must fail, named, ending the program; and a skipped case beside
// a failed one, which must end the program as a failure, not as a skip.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(BadCase, NeverReturns) {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST(BadCase, IsSkipped) { GTEST_SKIP() << "skipped, as a case that cannot run here is"; }

TEST(BadCase, Fails) { FAIL() << "failed, as a case that finds a fault does"; }

}  // namespace
