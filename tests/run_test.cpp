// The built program as a whole process: its bytes, its exit status, and what
// it does when standard output cannot take them.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::string drain(int fd) {
    std::string out;
    char buf[4096];
    for (ssize_t n = 0; (n = read(fd, buf, sizeof buf)) > 0;) {
        out.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    return out;
}

enum class In { DevNull, Closed, Data };
enum class Out { File, Pipe, Full, Closed, BrokenPipe };

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program with the given arguments and environment (nullptr: ours).
Result run(In in, Out out, const std::vector<std::string>& args = {}, const std::vector<std::string>* env = nullptr) {
    // Named for this process, so that tests running side by side keep apart.
    const std::string base = ::testing::TempDir() + "tulumaks_run_" + std::to_string(getpid());
    const std::string out_path = base + ".out";
    const std::string err_path = base + ".err";

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    int in_pipe[2] = {-1, -1};
    int out_pipe[2] = {-1, -1};
    switch (in) {
    case In::DevNull: posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0); break;
    case In::Closed: posix_spawn_file_actions_addclose(&fa, 0); break;
    case In::Data:
        EXPECT_EQ(pipe(in_pipe), 0);
        EXPECT_GT(write(in_pipe[1], "250\n1000\n", 9), 0);
        close(in_pipe[1]);
        posix_spawn_file_actions_adddup2(&fa, in_pipe[0], 0);
        break;
    }
    switch (out) {
    case Out::File:
        posix_spawn_file_actions_addopen(&fa, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        break;
    case Out::Full: posix_spawn_file_actions_addopen(&fa, 1, "/dev/full", O_WRONLY, 0); break;
    case Out::Closed: posix_spawn_file_actions_addclose(&fa, 1); break;
    case Out::Pipe:
    case Out::BrokenPipe:
        EXPECT_EQ(pipe(out_pipe), 0);
        posix_spawn_file_actions_adddup2(&fa, out_pipe[1], 1);
        break;
    }
    posix_spawn_file_actions_addopen(&fa, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out == Out::BrokenPipe) {
        close(out_pipe[0]);  // nobody will ever read
    }

    std::vector<std::string> argv_s{TULUMAKS_EXE};
    argv_s.insert(argv_s.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_s) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_s = env != nullptr ? *env : std::vector<std::string>{};
    // A sanitized build keeps its sanitizer settings in any environment.
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string var = *e;
        if (var.rfind("ASAN_OPTIONS=", 0) == 0 || var.rfind("LSAN_OPTIONS=", 0) == 0 ||
            var.rfind("UBSAN_OPTIONS=", 0) == 0) {
            env_s.push_back(var);
        }
    }
    std::vector<char*> envp;
    for (auto& e : env_s) envp.push_back(e.data());
    envp.push_back(nullptr);

    // An ignored SIGPIPE is inherited, so the broken pipe shows as EPIPE.
    const auto old_pipe = std::signal(SIGPIPE, out == Out::BrokenPipe ? SIG_IGN : SIG_DFL);
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, TULUMAKS_EXE, &fa, nullptr, argv.data(), env != nullptr ? envp.data() : environ);
    std::signal(SIGPIPE, old_pipe);
    posix_spawn_file_actions_destroy(&fa);
    if (in_pipe[0] >= 0) close(in_pipe[0]);
    if (out_pipe[1] >= 0) close(out_pipe[1]);
    EXPECT_EQ(spawned, 0) << "cannot start " << TULUMAKS_EXE;

    Result r;
    if (out == Out::Pipe) r.out = drain(out_pipe[0]);
    if (spawned == 0) waitpid(pid, &r.status, 0);
    if (out == Out::File) r.out = slurp(out_path);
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
    ASSERT_TRUE(WIFEXITED(r.status)) << "status " << r.status;
    EXPECT_EQ(WEXITSTATUS(r.status), 0);
    EXPECT_EQ(r.out, golden());
    EXPECT_EQ(r.err, "");
}

const Setting kSettings[] = {
    {"ToAFile", In::DevNull, Out::File, {}, {}, true},
    {"ToAPipe", In::DevNull, Out::Pipe, {}, {}, true},
    {"Arguments", In::DevNull, Out::File, {"--help", "-v", "1000", ""}, {}, true},
    {"InputWaiting", In::Data, Out::File, {}, {}, true},
    {"InputClosed", In::Closed, Out::File, {}, {}, true},
    {"EmptyEnvironment", In::DevNull, Out::File, {}, {}, false},
    {"EstonianLocale",
     In::DevNull,
     Out::File,
     {},
     {"LANG=et_EE.UTF-8", "LC_ALL=et_EE.UTF-8", "POSIXLY_CORRECT=1"},
     false},
};
INSTANTIATE_TEST_SUITE_P(NothingChangesIt, Run, ::testing::ValuesIn(kSettings), by_name<Setting>);

struct Failure {
    const char* name;
    Out out;
    const char* message;
};

class WriteFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(WriteFailure, ExitsOneWithOneLineNamingIt) {
    const Result r = run(In::DevNull, GetParam().out);
    ASSERT_TRUE(WIFEXITED(r.status)) << "status " << r.status;
    EXPECT_EQ(WEXITSTATUS(r.status), 1);
    EXPECT_EQ(r.err, std::string("tulumaks: write error: ") + GetParam().message + "\n");
}

const Failure kFailures[] = {
    {"FullDevice", Out::Full, "No space left on device"},
    {"Closed", Out::Closed, "Bad file descriptor"},
    {"BrokenPipeWithSigpipeIgnored", Out::BrokenPipe, "Broken pipe"},
};
INSTANTIATE_TEST_SUITE_P(Stdout, WriteFailure, ::testing::ValuesIn(kFailures), by_name<Failure>);

}  // namespace
