// What the program promises a user on the way out, as the documents state
// it: the exit statuses, and the message of each failed write, on each
// platform. run_test and main_test hold the program to it, and docs_test
// holds the documents to it.
#pragma once

// A run that completes, and one whose standard output could not take the
// report ("tulumaks: write error: <the C runtime's text>").
constexpr int kExitCompleted = 0;
constexpr int kExitWriteError = 1;
// The message of a failed write that left no error number to name.
constexpr const char* kBareWriteError = "tulumaks: write error";
// The exit code of an abnormal end on Windows (abort, after an uncaught
// std::bad_alloc); elsewhere the process ends by SIGABRT.
constexpr int kWindowsAbortCode = 3;

struct WriteFailure {
    const char* name;         // a case's name
    const char* destination;  // the standard output, as the documents name it
    const char* on_linux;     // glibc's text for the failed write's errno
    const char* on_windows;   // the Windows C runtime's, MinGW-w64 under Wine
};

// Windows has no SIGPIPE, and its C runtime gives EINVAL for the errors that
// it has no errno for: a pipe with no reader and, under Wine, the file size
// limit. On Linux the last two need SIGPIPE and SIGXFSZ ignored; at their
// default the signal ends the program.
const WriteFailure kWriteFailures[] = {
    {"FullDevice", "a full device", "No space left on device", "No space left on device"},
    {"Closed", "closed", "Bad file descriptor", "Bad file descriptor"},
    {"BrokenPipe", "a pipe with no reader", "Broken pipe", "Invalid argument"},
    {"SizeLimit", "a file that may not grow (a size limit)", "File too large", "Invalid argument"},
};
