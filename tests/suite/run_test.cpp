// The built program as a whole process: its bytes, its exit status, and what
// it does when standard output cannot take them.

#include "os.h"
#include "promises.h"
#include "suite.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <winver.h>
#else
#include <locale.h>
#endif

namespace {

// Standard input: the null device; closed; or a pipe that the test keeps open
// until the program has ended, with or without data in it.
enum class In { Null, Closed, OpenEmpty, OpenWithData };
// Standard output. SizeLimit: a file that takes only the first
// TULUMAKS_TEST_FSIZE bytes, a limit that ctest sets on this test's process,
// SIGXFSZ ignored; SizeLimitSignal: the same with SIGXFSZ at its default.
// BrokenPipe: a pipe with no reader, SIGPIPE ignored; BrokenPipeSignal: the
// same with SIGPIPE at its default. Packets: a pipe that keeps the bounds of
// each write.
enum class Out { File, Pipe, Full, Closed, BrokenPipe, BrokenPipeSignal, SizeLimit, SizeLimitSignal, Packets };
// Standard error: a file, whose bytes the result holds; or a pipe with no
// reader, SIGPIPE at its default.
enum class Err { File, BrokenPipeSignal };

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
           const std::optional<std::vector<std::string>>& env = std::nullopt,
           Err err = Err::File) {
    // Named for this process, so that tests running side by side keep apart.
    const std::string base = ::testing::TempDir() + "tulumaks_run_" + std::to_string(os::pid());
    const std::string out_path = base + ".out";
    const std::string err_path = base + ".err";

    int fds[3] = {-1, -1, -1};  // the child's 0, 1 and 2
    int input = -1;             // the end of the input pipe that the test holds
    int reader = -1;            // the end of the output pipe that the test reads
    switch (in) {
    case In::Null: fds[0] = os::open_for_reading(os::null_device); break;
    case In::Closed: break;
    case In::OpenEmpty:
    case In::OpenWithData: {
        int input_pipe[2] = {-1, -1};
        EXPECT_TRUE(os::pipe(input_pipe));
        fds[0] = input_pipe[0];
        input = input_pipe[1];
        if (in == In::OpenWithData) {
            EXPECT_EQ(os::write(input, "250\n1000\n", 9), 9);
        }
        break;
    }
    }
    switch (out) {
    case Out::File:
    case Out::SizeLimit:
    case Out::SizeLimitSignal: fds[1] = os::open_for_writing(out_path); break;
    case Out::Full: fds[1] = os::open_for_writing("/dev/full"); break;
    case Out::Closed: break;
    case Out::Pipe:
    case Out::BrokenPipe:
    case Out::BrokenPipeSignal:
    case Out::Packets: {
        int output_pipe[2] = {-1, -1};
        EXPECT_TRUE(out == Out::Packets ? os::packet_pipe(output_pipe) : os::pipe(output_pipe));
        fds[1] = output_pipe[1];
        reader = output_pipe[0];
        if (out == Out::BrokenPipe || out == Out::BrokenPipeSignal) {
            os::close(reader);  // nobody will ever read
            reader = -1;
        }
        break;
    }
    }
    if (err == Err::File) {
        fds[2] = os::open_for_writing(err_path);
    } else {
        int error_pipe[2] = {-1, -1};
        EXPECT_TRUE(os::pipe(error_pipe));
        os::close(error_pipe[0]);  // nobody will ever read
        fds[2] = error_pipe[1];
    }

    // The program, after the emulator that runs it in a cross tree.
    std::vector<std::string> argv;
    std::istringstream emulator(TULUMAKS_CHILD_EMULATOR);
    for (std::string word; std::getline(emulator, word);) argv.push_back(word);
    argv.push_back(TULUMAKS_EXE);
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
    // Signals at their default, as a user runs the program, but where the
    // case wants the failed write itself.
    const bool quiet_signals = out == Out::BrokenPipe || out == Out::SizeLimit;
    const std::intptr_t child = os::start(argv, env ? &env_s : nullptr, fds, quiet_signals);
    for (const int fd : fds) {
        if (fd >= 0) os::close(fd);
    }
    EXPECT_NE(child, -1) << "cannot start " << TULUMAKS_EXE;

    Result r;
    if (child != -1) r.exit = os::wait(child, reader, &r.writes);
    EXPECT_FALSE(r.exit.left_open) << TULUMAKS_EXE << " ended, and its standard output is still open: a process "
                                   << "that it started holds it";
    for (const auto& w : r.writes) r.out += w;
    if (reader >= 0) os::close(reader);
    if (input >= 0) os::close(input);
    if (out == Out::File || out == Out::SizeLimit || out == Out::SizeLimitSignal) r.out = slurp(out_path);
    if (err == Err::File) r.err = slurp(err_path);
    os::remove(out_path);
    os::remove(err_path);
    return r;
}

// A child that hangs fails its case, named as what hung, before the case's
// own limit ends the program (suite_main.cpp).
static_assert(os::deadline_seconds < TULUMAKS_CASE_TIMEOUT, "a child's deadline must come before a case's limit");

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
    const char* locale = nullptr;                                // a locale that env names
};

void PrintTo(const Setting& s, std::ostream* os) { *os << s.name; }

class Run : public ::testing::TestWithParam<Setting> {};

TEST_P(Run, WritesTheGoldenBytesAndExitsZero) {
    const Setting& s = GetParam();
#ifndef _WIN32
    // A locale that is not installed falls back to "C", and tests nothing.
    if (s.locale != nullptr) {
        const locale_t installed = ::newlocale(LC_ALL_MASK, s.locale, nullptr);
        if (installed == nullptr) {
            // Under an emulator it is the target's C library that looks, and
            // it may not read the locales that the host has installed.
            const bool emulated = !std::string(TULUMAKS_CHILD_EMULATOR).empty();
            GTEST_SKIP() << "this test program's C library cannot load the locale " << s.locale
                         << (emulated ? ": it runs under an emulator, and the target's C library may not read the "
                                        "locales of this host"
                                      : ": it is not installed (localedef -i et_EE -c -f UTF-8 et_EE.UTF-8, as root)");
        }
        ::freelocale(installed);
    }
#endif
    const Result r = run(s.in, s.out, s.args, s.env);
    ASSERT_TRUE(r.exit.exited) << ending(r.exit);
    EXPECT_EQ(r.exit.code, kExitCompleted);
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
     std::vector<std::string>{"LANG=et_EE.UTF-8", "LC_ALL=et_EE.UTF-8", "POSIXLY_CORRECT=1"},
     "et_EE.UTF-8"},
};
INSTANTIATE_TEST_SUITE_P(NothingChangesIt, Run, ::testing::ValuesIn(kSettings), by_name<Setting>);

// The file size limit that ctest sets on this test's process for the cases
// named *SizeLimit*, ten bytes into the last line; 0 when there is none.
std::size_t size_limit() {
    const char* limit = std::getenv("TULUMAKS_TEST_FSIZE");
    return limit == nullptr ? 0 : std::stoul(limit);
}
#define NEED_SIZE_LIMIT()                                                                                              \
    do {                                                                                                               \
        if (size_limit() == 0) {                                                                                       \
            GTEST_SKIP() << "it needs the file size limit that ctest sets (TULUMAKS_TEST_FSIZE)";                      \
        }                                                                                                              \
        ASSERT_LT(size_limit(), golden().size());                                                                      \
    } while (false)

struct StdoutFailure {
    WriteFailure failure;
    Out out;
};
void PrintTo(const StdoutFailure& f, std::ostream* os) { *os << f.failure.name; }

class FailingStdout : public ::testing::TestWithParam<StdoutFailure> {};

TEST_P(FailingStdout, ExitsOneWithOneLineNamingIt) {
    const StdoutFailure& f = GetParam();
    if (f.out == Out::Full) {
        const int probe = os::open_for_writing("/dev/full");
        if (probe < 0) {
            GTEST_SKIP() << "there is no /dev/full here";
        }
        os::close(probe);
    }
    if (f.out == Out::SizeLimit) {
        NEED_SIZE_LIMIT();
    }
    const Result r = run(In::Null, f.out);
    ASSERT_TRUE(r.exit.exited) << ending(r.exit);
    EXPECT_EQ(r.exit.code, kExitWriteError);
#ifdef _WIN32
    const char* const message = f.failure.on_windows;
#else
    const char* const message = f.failure.on_linux;
#endif
    EXPECT_EQ(r.err, os::line(std::string("tulumaks: write error: ") + message));
    if (f.out == Out::SizeLimit) {
        EXPECT_EQ(r.out, golden().substr(0, size_limit()));  // every line before the cut stands whole
    }
}

// SIGPIPE and SIGXFSZ are ignored for these (see run).
const StdoutFailure kFailures[] = {
    {kWriteFailures[0], Out::Full},
    {kWriteFailures[1], Out::Closed},
    {kWriteFailures[2], Out::BrokenPipe},
    {kWriteFailures[3], Out::SizeLimit},
};
std::string failure_name(const ::testing::TestParamInfo<StdoutFailure>& info) { return info.param.failure.name; }
INSTANTIATE_TEST_SUITE_P(Program, FailingStdout, ::testing::ValuesIn(kFailures), failure_name);

// Each line reaches the system as one write, so that the lines of several
// programs that share a pipe or a log never mix.
TEST(Program, HandsEachLineToTheSystemInOneWrite) {
    const Result r = run(In::Null, Out::Packets);
    ASSERT_TRUE(r.exit.exited) << ending(r.exit);
    EXPECT_EQ(r.exit.code, 0);
    EXPECT_EQ(r.writes, golden_lines());
}

#ifdef TULUMAKS_STDBUF_LIBRARY
// Standard output made unbuffered, as stdbuf -o0 makes it (preloading
// coreutils' library), splits each line into several writes: what the
// README tells a caller who does so.
TEST(Program, SplitsItsLinesWhenStandardOutputIsUnbuffered) {
    const std::string library = TULUMAKS_STDBUF_LIBRARY;
    if (library.empty()) GTEST_SKIP() << "stdbuf's library is not found: " << TULUMAKS_STDBUF_INSTALL;
    const Result r = run(In::Null, Out::Packets, {}, std::vector<std::string>{"LD_PRELOAD=" + library, "_STDBUF_O=0"});
    ASSERT_TRUE(r.exit.exited) << ending(r.exit);
    EXPECT_EQ(r.exit.code, 0);
    std::string all;
    for (const std::string& w : r.writes) all += w;
    EXPECT_EQ(all, golden());
    EXPECT_GT(r.writes.size(), golden_lines().size());
}
#endif

#ifdef _WIN32
// Windows shows the program's version resource in its Properties: the
// release's version, as CHANGELOG's newest entry gives it, and LICENSE's
// copyright. Its strings show the version as a Windows user reads it, a
// release candidate's ~ written - (3.2.0~rc1 as 3.2.0-rc1). Its numbers,
// which Windows compares in turn, and its pre-release flag are those of the
// resource script that the build compiled (cmake/VersionResource.cmake
// makes them, and the release check holds that to a table of versions).
TEST(Program, CarriesTheReleaseInItsVersionResource) {
    const std::string version = RELEASE_VERSION;  // as dpkg-parsechangelog reads CHANGELOG
    if (version.empty()) {
        GTEST_SKIP() << "the release is read from CHANGELOG with dpkg-parsechangelog: " << RELEASE_INSTALL;
    }
    std::string shown = version;
    const std::size_t tilde = shown.find('~');
    if (tilde != std::string::npos) shown[tilde] = '-';
    const std::string numbers = RESOURCE_NUMBERS;

    const std::wstring exe = os::native(TULUMAKS_EXE);
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    ASSERT_NE(size, 0U) << TULUMAKS_EXE << " has no version resource";
    std::vector<char> info(size);
    ASSERT_TRUE(::GetFileVersionInfoW(exe.c_str(), 0, size, info.data()));
    // Windows finds the strings as the Properties show them through the
    // resource's first translation: its language and code page name the
    // string table to read.
    void* translation = nullptr;
    UINT translation_length = 0;
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &translation, &translation_length) &&
                translation_length >= 2 * sizeof(WORD))
        << TULUMAKS_EXE << " names no translation";
    const auto* language_and_code_page = static_cast<const WORD*>(translation);
    char table[9];
    std::snprintf(table, sizeof table, "%04X%04X", language_and_code_page[0], language_and_code_page[1]);
    const auto value = [&](const std::string& name) {
        void* text = nullptr;
        UINT length = 0;
        const std::wstring path = os::native("\\StringFileInfo\\" + std::string(table) + "\\" + name);
        if (!::VerQueryValueW(info.data(), path.c_str(), &text, &length) || length == 0) return std::string("(none)");
        return os::utf8(static_cast<const wchar_t*>(text));
    };
    EXPECT_EQ(value("FileVersion"), shown);
    EXPECT_EQ(value("ProductVersion"), shown);
    EXPECT_EQ(value("ProductName"), "tulumaks");
    EXPECT_EQ(value("OriginalFilename"), "tulumaks.exe");
    EXPECT_EQ(value("LegalCopyright"), std::string("Copyright (c) ") + RELEASE_COPYRIGHT);

    void* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", &fixed, &length));
    const auto* fields = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    const auto dotted = [](DWORD high, DWORD low) {
        return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." + std::to_string(HIWORD(low)) +
               "." + std::to_string(LOWORD(low));
    };
    EXPECT_EQ(dotted(fields->dwFileVersionMS, fields->dwFileVersionLS), numbers) << "FILEVERSION of " << version;
    EXPECT_EQ(dotted(fields->dwProductVersionMS, fields->dwProductVersionLS), numbers)
        << "PRODUCTVERSION of " << version;
    EXPECT_EQ((fields->dwFileFlags & VS_FF_PRERELEASE) != 0, RESOURCE_PRERELEASE != 0)
        << "FILEFLAGS of " << version << " (VS_FF_PRERELEASE for a release candidate alone): " << fields->dwFileFlags;
}
#else
// The signal that a failed write's promise names (WriteFailure::signal).
int signal_named(const std::string& name) {
    if (name == "SIGPIPE") return SIGPIPE;
    if (name == "SIGXFSZ") return SIGXFSZ;
    ADD_FAILURE() << "no signal of this suite is named " << name;
    return 0;
}

// With SIGPIPE at its default, a pipe with no reader ends the program by the
// signal, as it ends any filter, with nothing on standard error.
TEST(Program, EndsBySigpipeAtItsDefault) {
    const Result r = run(In::Null, Out::BrokenPipeSignal);
    ASSERT_FALSE(r.exit.exited || r.exit.hung) << ending(r.exit);
    EXPECT_EQ(r.exit.code, signal_named(kWriteFailures[2].signal));
    EXPECT_EQ(r.err, "");
}

// With standard output full and standard error a pipe with no reader,
// SIGPIPE at its default ends the program as it writes its message.
TEST(Program, EndsBySigpipeWhenStandardErrorHasNoReader) {
    const Result r = run(In::Null, Out::Full, {}, std::nullopt, Err::BrokenPipeSignal);
    ASSERT_FALSE(r.exit.exited || r.exit.hung) << ending(r.exit);
    EXPECT_EQ(r.exit.code, SIGPIPE);
}

// With SIGXFSZ at its default, a file size limit ends the program by the
// signal, with nothing on standard error and the line that the limit cuts
// left partial.
TEST(SizeLimit, EndsBySigxfszAtItsDefault) {
    NEED_SIZE_LIMIT();
    const Result r = run(In::Null, Out::SizeLimitSignal);
    ASSERT_FALSE(r.exit.exited || r.exit.hung) << ending(r.exit);
    EXPECT_EQ(r.exit.code, signal_named(kWriteFailures[3].signal));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, golden().substr(0, size_limit()));
}
#endif

}  // namespace
