// The built program as a whole process: its bytes, its exit status, and what
// it does when standard output cannot take them.

#include "capture.h"
#include "os.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Standard input: the null device; closed; or a pipe that the test keeps open
// until the program has ended, with or without data in it.
enum class In { Null, Closed, OpenEmpty, OpenWithData };
// Standard output. SizeLimit: a file that takes only the first
// TULUMAKS_TEST_FSIZE bytes, a limit that ctest sets on this test's process.
// BrokenPipe: a pipe with no reader, SIGPIPE ignored; BrokenPipeSignal: the
// same with SIGPIPE at its default. Packets: a socket that keeps the bounds
// of each write (POSIX only).
enum class Out { File, Pipe, Full, Closed, BrokenPipe, BrokenPipeSignal, SizeLimit, Packets };

struct Result {
    os::Exit exit;
    std::string out;
    std::vector<std::string> writes;  // with Out::Pipe or Out::Packets, what each read took
    std::string err;
};

// Runs the program with the given arguments, in the given environment
// (nullopt: ours).
Result run(In in,
           Out out,
           const std::vector<std::string>& args = {},
           const std::optional<std::vector<std::string>>& env = std::nullopt) {
    // Named for this process, so that tests running side by side keep apart.
    const std::string base = ::testing::TempDir() + "tulumaks_run_" + std::to_string(os::pid());
    const std::string out_path = base + ".out";
    const std::string err_path = base + ".err";

    int fds[3] = {-1, -1, -1};  // the child's 0, 1 and 2
    int input = -1;             // the end of the input pipe that the test holds
    int reader = -1;
    int pair[2] = {-1, -1};
    switch (in) {
    case In::Null: fds[0] = os::open(os::null_device, false); break;
    case In::Closed: break;
    case In::OpenEmpty:
    case In::OpenWithData:
        EXPECT_TRUE(os::pipe(pair));
        fds[0] = pair[0];
        input = pair[1];
        if (in == In::OpenWithData) {
            EXPECT_EQ(os::write(input, "250\n1000\n", 9), 9);
        }
        break;
    }
    switch (out) {
    case Out::File:
    case Out::SizeLimit: fds[1] = os::open(out_path, true); break;
    case Out::Full: fds[1] = os::open("/dev/full", true); break;
    case Out::Closed: break;
    case Out::Pipe:
    case Out::BrokenPipe:
    case Out::BrokenPipeSignal:
    case Out::Packets:
#ifndef _WIN32
        EXPECT_TRUE(out == Out::Packets ? os::packet_pipe(pair) : os::pipe(pair));
#else
        EXPECT_TRUE(os::pipe(pair));
#endif
        fds[1] = pair[1];
        reader = pair[0];
        if (out == Out::BrokenPipe || out == Out::BrokenPipeSignal) {
            os::close(reader);  // nobody will ever read
            reader = -1;
        }
        break;
    }
    fds[2] = os::open(err_path, true);

    std::vector<std::string> argv{TULUMAKS_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env_s = env.value_or(std::vector<std::string>{});
    // A sanitized build keeps its sanitizer settings (ASAN_OPTIONS and the
    // like) in any environment.
    const std::string suffix = "SAN_OPTIONS=";
    for (char** e = os::environment(); env && *e != nullptr; ++e) {
        const std::string var = *e;
        const auto eq = var.find('=');
        if (eq != std::string::npos && eq + 1 >= suffix.size() &&
            var.compare(eq + 1 - suffix.size(), suffix.size(), suffix) == 0) {
            env_s.push_back(var);
        }
    }
    const std::intptr_t child = os::start(argv, env ? &env_s : nullptr, fds, out == Out::BrokenPipe);
    for (const int fd : fds) {
        if (fd >= 0) os::close(fd);
    }
    EXPECT_NE(child, -1) << "cannot start " << TULUMAKS_EXE;

    Result r;
    if (reader >= 0) {
        r.writes = os::drain_reads(reader);
        for (const auto& w : r.writes) r.out += w;
    }
    if (child != -1) r.exit = os::wait(child);
    if (input >= 0) os::close(input);
    if (out == Out::File || out == Out::SizeLimit) r.out = slurp(out_path);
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

// How it ended, for a failure message.
std::string ending(const os::Exit& e) {
    if (e.hung) return "still running after " + std::to_string(os::deadline_seconds) + " s, and killed";
    return e.exited ? "exit code " + std::to_string(e.code) : "killed by signal " + std::to_string(e.code);
}

struct Setting {
    const char* name;
    In in;
    Out out;
    std::vector<std::string> args = {};
    std::optional<std::vector<std::string>> env = std::nullopt;  // nullopt: the test's own
};

class Run : public ::testing::TestWithParam<Setting> {};

TEST_P(Run, WritesTheGoldenBytesAndExitsZero) {
    const Setting& s = GetParam();
    const Result r = run(s.in, s.out, s.args, s.env);
    ASSERT_TRUE(r.exit.exited) << ending(r.exit);
    EXPECT_EQ(r.exit.code, 0);
    EXPECT_EQ(r.out, golden());
    EXPECT_EQ(r.err, "");
}

const Setting kSettings[] = {
    {"ToAFile", In::Null, Out::File},
    {"ToAPipe", In::Null, Out::Pipe},
    {"Arguments", In::Null, Out::File, {"--help", "-v", "1000", ""}},
    {"InputOpenAndEmpty", In::OpenEmpty, Out::File},  // reading it would wait for ever
    {"InputWaiting", In::OpenWithData, Out::File},
    {"InputClosed", In::Closed, Out::File},
    {"EmptyEnvironment", In::Null, Out::File, {}, std::vector<std::string>{}},
    {"EstonianLocale",
     In::Null,
     Out::File,
     {},
     std::vector<std::string>{"LANG=et_EE.UTF-8", "LC_ALL=et_EE.UTF-8", "POSIXLY_CORRECT=1"}},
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
    if (f.out == Out::SizeLimit) {
        const char* limit = std::getenv("TULUMAKS_TEST_FSIZE");
        if (limit == nullptr) {
            GTEST_SKIP() << "it needs a file size limit, which ctest sets: TULUMAKS_TEST_FSIZE is not set";
        }
        kept = std::stoul(limit);
        ASSERT_LT(kept, golden().size());
    }
    const Result r = run(In::Null, f.out);
    ASSERT_TRUE(r.exit.exited) << ending(r.exit);
    EXPECT_EQ(r.exit.code, 1);
    EXPECT_EQ(r.err, os::line(std::string("tulumaks: write error: ") + f.message));
    if (f.out == Out::SizeLimit) {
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
    {"SizeLimit", Out::SizeLimit, kTooLarge},
};
INSTANTIATE_TEST_SUITE_P(Program, WriteFailure, ::testing::ValuesIn(kFailures), by_name<Failure>);

#ifndef _WIN32
// With SIGPIPE at its default, a pipe with no reader ends the program by the
// signal, as it ends any filter, with nothing on standard error.
TEST(Program, EndsBySigpipeAtItsDefault) {
    const Result r = run(In::Null, Out::BrokenPipeSignal);
    ASSERT_FALSE(r.exit.exited || r.exit.hung) << ending(r.exit);
    EXPECT_EQ(r.exit.code, SIGPIPE);
    EXPECT_EQ(r.err, "");
}

// Each line reaches the system as one write, so that the lines of several
// programs that share a pipe or a log never mix.
TEST(Program, HandsEachLineToTheSystemInOneWrite) {
    const Result r = run(In::Null, Out::Packets);
    ASSERT_TRUE(r.exit.exited) << ending(r.exit);
    EXPECT_EQ(r.exit.code, 0);
    std::vector<std::string> lines;
    for (std::size_t at = 0, end = 0; at < golden().size(); at = end) {
        end = golden().find('\n', at) + 1;
        lines.push_back(golden().substr(at, end - at));
    }
    EXPECT_EQ(r.writes, lines);
}
#endif

}  // namespace
