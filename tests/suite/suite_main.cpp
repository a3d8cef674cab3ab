// The main of each test program of the suite: GoogleTest's, with a time limit
// on each case, and a status that says how the cases went.
//
// A case still running after TULUMAKS_CASE_TIMEOUT seconds, a case's limit
// (tests/CMakeLists.txt), fails at once, named, and the program ends with it,
// status 1: in a cross tree, where one test runs every case of a program, a
// case that never returns fails as soon as it would in a native tree. Where
// the environment sets TULUMAKS_CASE_TIMEOUT, in seconds (a fraction too),
// its limit is that instead (the known-bad case's, which must not wait the
// whole limit to fail).
//
// The status is 1 when a case failed; TULUMAKS_SKIPPED_STATUS, the status
// that CTest shows as a skip (tests/suite/CMakeLists.txt), when none failed
// and one was skipped, saying why; else 0. Where every test must run, the
// verdict on the run fails a skip (tests/verdict.cmake).

#include "os.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

class CaseLimit : public ::testing::EmptyTestEventListener {
public:
    // The message goes to out, a copy of standard output as the program
    // started with it: a case may send descriptor 1 elsewhere (capture.h).
    explicit CaseLimit(int out) : out_(out) {}

private:
    void OnTestStart(const ::testing::TestInfo& info) override {
        const std::string name = std::string(info.test_suite_name()) + "." + info.name();
        os::limit_time(limit_,
                       "\n[  FAILED  ] " + name + " is still running after " + shown_ +
                           " s, the limit of a case: it never returned, and the program ends here\n",
                       out_);
    }
    void OnTestEnd(const ::testing::TestInfo& /*info*/) override {
        os::limit_time(std::chrono::milliseconds(0), "", out_);
    }

    int out_;
    // The limit, and the seconds that show it.
    const char* const set_ = std::getenv("TULUMAKS_CASE_TIMEOUT");
    const std::string shown_ = set_ != nullptr ? set_ : std::to_string(TULUMAKS_CASE_TIMEOUT);
    const std::chrono::milliseconds limit_ =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(std::stod(shown_)));
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    unit.listeners().Append(new CaseLimit(os::dup(1)));
    if (RUN_ALL_TESTS() != 0) return 1;
    return unit.skipped_test_count() > 0 ? TULUMAKS_SKIPPED_STATUS : 0;
}
