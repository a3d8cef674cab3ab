// The few operating-system calls that the tests make, in one form for POSIX
// and for Windows, where the C runtime's _dup, _dup2 and _pipe serve, and
// CreateProcess starts a child as a console does.
//
// Descriptors that the tests open are never inherited; a child gets exactly
// what start puts on its descriptors 0, 1 and 2. On Windows they are in text
// mode, as the C runtime gives a program its standard streams.
//
// Paths and command lines are UTF-8, as the build names them, whatever the
// letters of the folder the tree is in; on Windows they reach the system as
// UTF-16 (native), since its narrow calls take another code page.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <csignal>

#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace os {

#ifdef _WIN32
inline std::wstring native(const std::string& utf8) {
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}
inline std::string utf8(const std::wstring& wide) {
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), narrow.data(), n, nullptr, nullptr);
    return narrow;
}

// A newline as the C runtime writes it to a file, a pipe or the console.
inline const std::string eol = "\r\n";
inline const char* const null_device = "NUL";

inline int dup(int fd) { return ::_dup(fd); }
inline int dup2(int from, int to) { return ::_dup2(from, to); }
inline int close(int fd) { return ::_close(fd); }
inline int read(int fd, char* buf, unsigned n) { return ::_read(fd, buf, n); }
inline int write(int fd, const char* buf, unsigned n) { return ::_write(fd, buf, n); }
inline int pid() { return ::_getpid(); }
inline char** environment() { return _environ; }

inline int open_for_reading(const std::string& path) {
    return ::_wopen(native(path).c_str(), _O_RDONLY | _O_TEXT | _O_NOINHERIT);
}
// Standard output sent to a file, created or emptied.
inline bool reopen_stdout(const std::string& path) {
    return ::_wfreopen(native(path).c_str(), L"w", stdout) != nullptr;
}
// Created, or emptied if it is there.
inline int open_for_writing(const std::string& path) {
    return ::_wopen(
        native(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_TEXT | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

// The read end is binary, so that the test sees the bytes the child wrote.
inline bool pipe(int (&fds)[2]) {
    return ::_pipe(fds, 4096, _O_TEXT | _O_NOINHERIT) == 0 && ::_setmode(fds[0], _O_BINARY) != -1;
}

// A pipe that keeps the bounds of each write, so that one read takes exactly
// what one write gave: a named pipe in message mode, its read end binary.
inline bool packet_pipe(int (&fds)[2]) {
    static int count = 0;
    const std::string name = "\\\\.\\pipe\\tulumaks_test_" + std::to_string(pid()) + "_" + std::to_string(++count);
    const HANDLE reader = ::CreateNamedPipeA(name.c_str(),
                                             PIPE_ACCESS_INBOUND,
                                             PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                                             1,
                                             4096,
                                             4096,
                                             0,
                                             nullptr);
    if (reader == INVALID_HANDLE_VALUE) return false;
    const HANDLE writer = ::CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (writer == INVALID_HANDLE_VALUE) {
        ::CloseHandle(reader);
        return false;
    }
    fds[0] = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(reader), _O_RDONLY | _O_BINARY);
    fds[1] = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(writer), _O_WRONLY | _O_TEXT);
    return fds[0] != -1 && fds[1] != -1;
}
#else
inline const std::string eol = "\n";
inline const char* const null_device = "/dev/null";

inline int dup(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }
inline int dup2(int from, int to) { return ::dup2(from, to); }
inline int close(int fd) { return ::close(fd); }
inline int read(int fd, char* buf, unsigned n) { return static_cast<int>(::read(fd, buf, n)); }
inline int write(int fd, const char* buf, unsigned n) { return static_cast<int>(::write(fd, buf, n)); }
inline int pid() { return static_cast<int>(::getpid()); }
inline char** environment() { return environ; }

inline int open_for_reading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }
// Standard output sent to a file, created or emptied.
inline bool reopen_stdout(const std::string& path) { return std::freopen(path.c_str(), "w", stdout) != nullptr; }
// Created, or emptied if it is there.
inline int open_for_writing(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

inline bool pipe(int (&fds)[2]) {
    if (::pipe(fds) != 0) return false;
    return ::fcntl(fds[0], F_SETFD, FD_CLOEXEC) == 0 && ::fcntl(fds[1], F_SETFD, FD_CLOEXEC) == 0;
}

// A pipe that keeps the bounds of each write, so that one read takes exactly
// what one write gave: a connected pair of packet sockets.
inline bool packet_pipe(int (&fds)[2]) { return ::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) == 0; }
#endif

// Removes a file, if it is there.
inline void remove(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::u8path(path), ignored);
}

// A line of the program's output, ended as the platform ends it.
inline std::string line(const std::string& text) { return text + eol; }

// How a child ended: its exit code, or the signal that killed it; or that it
// was still running at the deadline, and was killed. left_open: the output
// that wait read was still open once the child had ended, so some other
// process (one that the child started, say) holds it.
struct Exit {
    bool exited = false;
    int code = -1;
    bool hung = false;
    bool left_open = false;
};

// How long a child may take, and its output with it. A run takes well under
// a second, even under Wine on a busy machine; a child that waits for
// something never ends. It is shorter than a case's limit (the suite's main),
// so that a child that hangs fails its case, named as what hung.
constexpr int deadline_seconds = 60;

// Reads what the pipe fd holds now, without waiting, a read each into reads.
// True when it has reached the end of the pipe, whose every write end is
// then closed; false when something may still write to it.
#ifdef _WIN32
inline bool read_ready(int fd, std::vector<std::string>& reads) {
    const auto pipe = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    char buf[4096];
    for (;;) {
        DWORD available = 0;
        // It fails, as a broken pipe, once it is empty and every writer closed.
        if (::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) == 0) return true;
        if (available == 0) return false;
        const int n = read(fd, buf, sizeof buf);
        if (n <= 0) return true;
        reads.emplace_back(buf, static_cast<std::size_t>(n));
    }
}
#else
inline bool read_ready(int fd, std::vector<std::string>& reads) {
    char buf[4096];
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 0) != 1) return false;
        const int n = read(fd, buf, sizeof buf);
        if (n <= 0) return true;
        reads.emplace_back(buf, static_cast<std::size_t>(n));
    }
}
#endif

// Runs argv[0] with the arguments after it, its descriptors 0, 1 and 2 set
// to child_fds (-1: closed), in the environment env (nullptr: ours), and
// returns without waiting, or -1 if it cannot start. The signals that a
// failed write can raise, SIGPIPE and SIGXFSZ, are at their default in the
// child, or with quiet_signals ignored, so that the write fails instead.
#ifdef _WIN32
// Every child runs in a job that ends it when this process ends, however it
// ends: under Wine a child is no child of this process for the system, and
// nothing else would end one that outlives the test.
inline HANDLE children_job() {
    static const HANDLE job = [] {
        const HANDLE created = ::CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (created != nullptr &&
            ::SetInformationJobObject(created, JobObjectExtendedLimitInformation, &limits, sizeof limits) == 0) {
            ::CloseHandle(created);
            return HANDLE{nullptr};
        }
        return created;
    }();
    return job;
}

// As a console starts a program: its standard handles given, and nothing
// else of this process, whose own standard handles are inheritable under
// Wine (a test's output, that ctest reads). Whatever the child starts in
// turn, Wine's background services among them, can hold no more than what
// the child was given.
inline std::intptr_t start(const std::vector<std::string>& argv,
                           const std::vector<std::string>* env,
                           const int (&child_fds)[3],
                           bool /*quiet_signals: Windows has no signals*/) {
    std::string command;
    for (const auto& a : argv) {
        command += (command.empty() ? "\"" : " \"") + a + '"';
    }
    std::string block;  // NAME=value\0...\0, and one more \0 when it is empty
    if (env != nullptr) {
        for (const auto& e : *env) block += e + '\0';
        block += env->empty() ? std::string(2, '\0') : std::string(1, '\0');
    }
    STARTUPINFOEXW si{};
    si.StartupInfo.cb = sizeof si;
    si.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    HANDLE* const slots[3] = {&si.StartupInfo.hStdInput, &si.StartupInfo.hStdOutput, &si.StartupInfo.hStdError};
    const HANDLE self = ::GetCurrentProcess();
    std::vector<HANDLE> given;
    for (int fd = 0; fd < 3; ++fd) {
        if (child_fds[fd] >= 0) {
            const auto h = reinterpret_cast<HANDLE>(::_get_osfhandle(child_fds[fd]));
            if (::DuplicateHandle(self, h, self, slots[fd], 0, TRUE, DUPLICATE_SAME_ACCESS) != 0) {
                given.push_back(*slots[fd]);
            }
        }
    }
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> attributes(size);
    const auto list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    const bool listed = !given.empty() && ::InitializeProcThreadAttributeList(list, 1, 0, &size) != 0;
    const bool limited = listed && ::UpdateProcThreadAttribute(list,
                                                               0,
                                                               PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                                               given.data(),
                                                               given.size() * sizeof(HANDLE),
                                                               nullptr,
                                                               nullptr) != 0;
    PROCESS_INFORMATION pi{};
    BOOL started = FALSE;
    if (children_job() != nullptr && (given.empty() || limited)) {
        si.lpAttributeList = limited ? list : nullptr;
        // The environment block stays narrow (its names and values are ASCII).
        std::wstring wide_command = native(command);
        started = ::CreateProcessW(nullptr,
                                   wide_command.data(),
                                   nullptr,
                                   nullptr,
                                   given.empty() ? FALSE : TRUE,
                                   CREATE_SUSPENDED | (limited ? EXTENDED_STARTUPINFO_PRESENT : 0),
                                   env != nullptr ? block.data() : nullptr,
                                   nullptr,
                                   &si.StartupInfo,
                                   &pi);
    }
    if (listed) ::DeleteProcThreadAttributeList(list);
    for (const HANDLE h : given) ::CloseHandle(h);
    if (started == 0) return -1;
    // Suspended until it is in the job, so that nothing it starts escapes it.
    if (::AssignProcessToJobObject(children_job(), pi.hProcess) == 0 || ::ResumeThread(pi.hThread) == DWORD(-1)) {
        ::TerminateProcess(pi.hProcess, 1);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
        return -1;
    }
    ::CloseHandle(pi.hThread);
    return reinterpret_cast<std::intptr_t>(pi.hProcess);
}

// Waits for the child, at most deadline_seconds, meanwhile reading the pipe
// output (-1: none) into reads, a read each; then reads what is left in it,
// and stops there, even if another process still holds it open.
inline Exit wait(std::intptr_t child, int output = -1, std::vector<std::string>* reads = nullptr) {
    Exit e;
    std::vector<std::string> unread;
    std::vector<std::string>& into = reads != nullptr ? *reads : unread;
    bool closed = output < 0;
    const auto process = reinterpret_cast<HANDLE>(child);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(deadline_seconds);
    DWORD waited = WAIT_TIMEOUT;
    while (waited == WAIT_TIMEOUT && std::chrono::steady_clock::now() < deadline) {
        if (!closed) closed = read_ready(output, into);
        waited = ::WaitForSingleObject(process, 10);
    }
    DWORD code = 0;
    if (waited == WAIT_TIMEOUT) {
        e.hung = true;
        ::TerminateProcess(process, 1);
        ::WaitForSingleObject(process, deadline_seconds * 1000);
    } else if (waited == WAIT_OBJECT_0 && ::GetExitCodeProcess(process, &code)) {
        e.exited = true;
        e.code = static_cast<int>(code);
    }
    ::CloseHandle(process);
    if (!closed) closed = read_ready(output, into);
    e.left_open = !closed;
    return e;
}
#else
inline std::intptr_t start(const std::vector<std::string>& argv,
                           const std::vector<std::string>* env,
                           const int (&child_fds)[3],
                           bool quiet_signals) {
    posix_spawn_file_actions_t fa;
    ::posix_spawn_file_actions_init(&fa);
    for (int fd = 0; fd < 3; ++fd) {
        if (child_fds[fd] >= 0) {
            ::posix_spawn_file_actions_adddup2(&fa, child_fds[fd], fd);
        } else {
            ::posix_spawn_file_actions_addclose(&fa, fd);
        }
    }
    std::vector<std::string> strings = argv;
    std::vector<char*> arg_ptrs;
    for (auto& a : strings) arg_ptrs.push_back(a.data());
    arg_ptrs.push_back(nullptr);
    std::vector<std::string> env_strings = env != nullptr ? *env : std::vector<std::string>{};
    std::vector<char*> env_ptrs;
    for (auto& e : env_strings) env_ptrs.push_back(e.data());
    env_ptrs.push_back(nullptr);

    // An ignored signal stays ignored in the child; one that is caught or
    // at its default is at its default there.
    const auto handler = quiet_signals ? SIG_IGN : SIG_DFL;
    const auto old_pipe = std::signal(SIGPIPE, handler);
    const auto old_xfsz = std::signal(SIGXFSZ, handler);
    pid_t pid = -1;
    const int failed = ::posix_spawn(
        &pid, argv[0].c_str(), &fa, nullptr, arg_ptrs.data(), env != nullptr ? env_ptrs.data() : environment());
    std::signal(SIGPIPE, old_pipe);
    std::signal(SIGXFSZ, old_xfsz);
    ::posix_spawn_file_actions_destroy(&fa);
    return failed != 0 ? -1 : pid;
}

// Waits for the child, at most deadline_seconds, meanwhile reading the pipe
// output (-1: none) into reads, a read each; then reads what is left in it,
// and stops there, even if another process still holds it open.
inline Exit wait(std::intptr_t child, int output = -1, std::vector<std::string>* reads = nullptr) {
    Exit e;
    std::vector<std::string> unread;
    std::vector<std::string>& into = reads != nullptr ? *reads : unread;
    bool closed = output < 0;
    const auto pid = static_cast<pid_t>(child);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(deadline_seconds);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        if (!closed) closed = read_ready(output, into);
        // A tick, cut short by what the child writes.
        if (closed) {
            const timespec tick{0, 10'000'000};
            ::nanosleep(&tick, nullptr);
        } else {
            pollfd ready{output, POLLIN, 0};
            ::poll(&ready, 1, 10);
        }
    }
    if (ended == 0) {
        e.hung = true;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    } else if (ended == pid) {
        e.exited = WIFEXITED(status);
        e.code = e.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    }
    if (!closed) closed = read_ready(output, into);
    e.left_open = !closed;
    return e;
}
#endif

// What limit_time writes when the time is up, and where, kept where its
// signal handler or its timer's thread reads them.
namespace alarm_detail {
inline char message[1024];
inline std::size_t length = 0;
inline int fd = -1;

inline void keep(const std::string& text, int to) {
    length = std::min(text.size(), sizeof message);
    std::memcpy(message, text.data(), length);
    fd = to;
}

#ifdef _WIN32
// A timer of the process's thread pool, whose thread ends the process.
inline HANDLE timer = nullptr;
inline void CALLBACK ring(PVOID /*parameter*/, BOOLEAN /*timed_out*/) {
    DWORD written = 0;
    ::WriteFile(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), message, static_cast<DWORD>(length), &written, nullptr);
    ::TerminateProcess(::GetCurrentProcess(), 1);
}
#else
// SIGALRM, of a timer whose handler makes only the calls that a signal
// handler may make. A child that the process starts is not under it: fork
// clears the timer.
inline void ring(int /*signal*/) {
    const ssize_t written = ::write(fd, message, length);
    static_cast<void>(written);
    ::_exit(1);
}
#endif
}  // namespace alarm_detail

// A time limit on what this process does now (a case): once the time given
// has passed before the next call, message is written to the descriptor fd
// and the process ends at once with status 1, whatever it was doing. No
// time (zero) sets no limit.
inline void limit_time(std::chrono::milliseconds time, const std::string& message, int fd) {
#ifdef _WIN32
    if (alarm_detail::timer != nullptr) {
        // Waits for a ring under way, which ends the process.
        ::DeleteTimerQueueTimer(nullptr, alarm_detail::timer, INVALID_HANDLE_VALUE);
        alarm_detail::timer = nullptr;
    }
    alarm_detail::keep(message, fd);
    if (time.count() > 0) {
        ::CreateTimerQueueTimer(&alarm_detail::timer,
                                nullptr,
                                alarm_detail::ring,
                                nullptr,
                                static_cast<DWORD>(time.count()),
                                0,
                                WT_EXECUTEONLYONCE);
    }
#else
    itimerval none{};
    ::setitimer(ITIMER_REAL, &none, nullptr);
    static const bool handled = [] {
        struct sigaction ring = {};
        ring.sa_handler = alarm_detail::ring;
        sigemptyset(&ring.sa_mask);
        return ::sigaction(SIGALRM, &ring, nullptr) == 0;
    }();
    static_cast<void>(handled);
    alarm_detail::keep(message, fd);
    itimerval once{};
    once.it_value.tv_sec = static_cast<time_t>(time.count() / 1000);
    once.it_value.tv_usec = static_cast<suseconds_t>(time.count() % 1000 * 1000);
    ::setitimer(ITIMER_REAL, &once, nullptr);
#endif
}

}  // namespace os
