// The built program as a whole process: its bytes, its exit status, and what
// it does when standard output cannot take them.

#include "capture.h"
#include "os.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

enum class In { Null, Closed, Data };
// Cut: a file that takes only the first TULUMAKS_TEST_FSIZE bytes, a limit
// that ctest sets on this test's process.
enum class Out { File, Pipe, Full, Closed, BrokenPipe, Cut };

struct Result {
    os::Exit exit;
    std::string out;
    std::string err;
};

// Runs the program with the given arguments and environment (nullptr: ours).
Result run(In in, Out out, const std::vector<std::string>& args = {}, const std::vector<std::string>* env = nullptr) {
    // Named for this process, so that tests running side by side keep apart.
    const std::string base = ::testing::TempDir() + "tulumaks_run_" + std::to_string(os::pid());
    const std::string out_path = base + ".out";
    const std::string err_path = base + ".err";

    int fds[3] = {-1, -1, -1};  // the child's 0, 1 and 2
    int reader = -1;
    int pipe_fds[2] = {-1, -1};
    switch (in) {
    case In::Null: fds[0] = os::open(os::null_device, false); break;
    case In::Closed: break;
    case In::Data:
        EXPECT_TRUE(os::pipe(pipe_fds));
        EXPECT_EQ(os::write(pipe_fds[1], "250\n1000\n", 9), 9);
        os::close(pipe_fds[1]);
        fds[0] = pipe_fds[0];
        break;
    }
    switch (out) {
    case Out::File:
    case Out::Cut: fds[1] = os::open(out_path, true); break;
    case Out::Full: fds[1] = os::open("/dev/full", true); break;
    case Out::Closed: break;
    case Out::Pipe:
    case Out::BrokenPipe:
        EXPECT_TRUE(os::pipe(pipe_fds));
        fds[1] = pipe_fds[1];
        reader = pipe_fds[0];
        if (out == Out::BrokenPipe) {
            os::close(reader);  // nobody will ever read
            reader = -1;
        }
        break;
    }
    fds[2] = os::open(err_path, true);

    std::vector<std::string> argv{TULUMAKS_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env_s = env != nullptr ? *env : std::vector<std::string>{};
    // A sanitized build keeps its sanitizer settings (ASAN_OPTIONS and the
    // like) in any environment.
    const std::string suffix = "SAN_OPTIONS=";
    for (char** e = os::environment(); env != nullptr && *e != nullptr; ++e) {
        const std::string var = *e;
        const auto eq = var.find('=');
        if (eq != std::string::npos && eq + 1 >= suffix.size() &&
            var.compare(eq + 1 - suffix.size(), suffix.size(), suffix) == 0) {
            env_s.push_back(var);
        }
    }
    const std::intptr_t child = os::start(argv, env != nullptr ? &env_s : nullptr, fds, out == Out::BrokenPipe);
    for (const int fd : fds) {
        if (fd >= 0) os::close(fd);
    }
    EXPECT_NE(child, -1) << "cannot start " << TULUMAKS_EXE;

    Result r;
    if (reader >= 0) r.out = os::drain(reader);
    if (child != -1) r.exit = os::wait(child);
    if (out == Out::File || out == Out::Cut) r.out = slurp(out_path);
    r.err = slurp(err_path);
    std::remove(out_path.c_str());
    std::remove(err_path.c_str());
    return r;
}

template <class T>
std::string by_name(const ::testing::TestParamInfo<T>& case_info) {
    return case_info.param.name;
}

const std::string& golden() {
    static const std::string bytes = slurp(GOLDEN_OUTPUT);
    return bytes;
}

struct Setting {
    const char* name;
    In in;
    Out out;
    std::vector<std::string> args;
    std::vector<std::string> env;
    bool own_env;  // run with the test's own environment instead of env
};

class Run : public ::testing::TestWithParam<Setting> {};

TEST_P(Run, WritesTheGoldenBytesAndExitsZero) {
    const Setting& s = GetParam();
    const Result r = run(s.in, s.out, s.args, s.own_env ? nullptr : &s.env);
    ASSERT_TRUE(r.exit.exited) << "killed by signal " << r.exit.code;
    EXPECT_EQ(r.exit.code, 0);
    EXPECT_EQ(r.out, golden());
    EXPECT_EQ(r.err, "");
}

const Setting kSettings[] = {
    {"ToAFile", In::Null, Out::File, {}, {}, true},
    {"ToAPipe", In::Null, Out::Pipe, {}, {}, true},
    {"Arguments", In::Null, Out::File, {"--help", "-v", "1000", ""}, {}, true},
    {"InputWaiting", In::Data, Out::File, {}, {}, true},
    {"InputClosed", In::Closed, Out::File, {}, {}, true},
    {"EmptyEnvironment", In::Null, Out::File, {}, {}, false},
    {"EstonianLocale", In::Null, Out::File, {}, {"LANG=et_EE.UTF-8", "LC_ALL=et_EE.UTF-8", "POSIXLY_CORRECT=1"}, false},
};
INSTANTIATE_TEST_SUITE_P(NothingChangesIt, Run, ::testing::ValuesIn(kSettings), by_name<Setting>);

struct Failure {
    const char* name;
    Out out;
    const char* message;  // the C runtime's text for the failed write's errno
};

class WriteFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(WriteFailure, ExitsOneWithOneLineNamingIt) {
    const Failure& f = GetParam();
    std::size_t kept = 0;  // bytes of the output that are written before it fails
    if (f.out == Out::Full) {
        const int probe = os::open("/dev/full", true);
        if (probe < 0) {
            GTEST_SKIP() << "there is no /dev/full here";
        }
        os::close(probe);
    }
    if (f.out == Out::Cut) {
        const char* limit = std::getenv("TULUMAKS_TEST_FSIZE");
        if (limit == nullptr) {
            GTEST_SKIP() << "it needs a file size limit, which ctest sets: TULUMAKS_TEST_FSIZE is not set";
        }
        kept = std::stoul(limit);
        ASSERT_LT(kept, golden().size());
    }
    const Result r = run(In::Null, f.out);
    ASSERT_TRUE(r.exit.exited) << "killed by signal " << r.exit.code;
    EXPECT_EQ(r.exit.code, 1);
    EXPECT_EQ(r.err, os::line(std::string("tulumaks: write error: ") + f.message));
    if (f.out == Out::Cut) {
        EXPECT_EQ(r.out, golden().substr(0, kept));  // every line before the cut stands whole
    }
}

// The C runtime's text for each failure's errno. Windows has no SIGPIPE, and
// its C runtime gives EINVAL for the errors that it has no errno for: a pipe
// with no reader and, under Wine, the file size limit.
#ifdef _WIN32
const char* const kBrokenPipe = "Invalid argument";
const char* const kTooLarge = "Invalid argument";
#else
const char* const kBrokenPipe = "Broken pipe";   // SIGPIPE ignored
const char* const kTooLarge = "File too large";  // SIGXFSZ ignored
#endif
const Failure kFailures[] = {
    {"FullDevice", Out::Full, "No space left on device"},
    {"Closed", Out::Closed, "Bad file descriptor"},
    {"BrokenPipe", Out::BrokenPipe, kBrokenPipe},
    {"CutPartway", Out::Cut, kTooLarge},
};
INSTANTIATE_TEST_SUITE_P(Stdout, WriteFailure, ::testing::ValuesIn(kFailures), by_name<Failure>);

}  // namespace
