// What the program promises a user, written once: its workers and their
// rules, the exit statuses, and the message of each failed write, on each
// platform. model_test, main_test and run_test hold the program to it, and
// the documents' generator (tests/tree/documents.cpp) writes what the
// documents show of it from here.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// The workers, a row each, in the order that main makes them: its class, what
// the documents call it, its label, the label as groff and as plain ASCII
// spell it, its rule (taxed on the part above a threshold alone, or on all
// of the amount; the threshold; the rate, in hundredths) and the amounts
// that main asks it for. A label is Latin-1 bytes, written as escapes (see
// CONTRIBUTING.md); the documents spell a letter beyond ASCII in UTF-8 (made
// from the bytes), with groff's escape, or as a plain ASCII letter, as the
// row gives. Everything else that depends on the workers is made from these
// rows: the suite's checks of each, the documents and the golden output.
#define TULUMAKS_WORKERS(W)                                                                                            \
    W(Resident, "resident", "Resident ", "Resident ", "Resident ", true, 150, 20, 250, 110)                            \
    W(Vooras, "foreign worker", "V\xF5\xF5ras ", "V\\(~o\\(~oras ", "Vooras ", false, 0, 16, 200, 100)                 \
    W(Liitlane, "ally", "Liitlane ", "Liitlane ", "Liitlane ", true, 500, 30, 200, 1000)

// An amount, and a tax, as the program takes and writes them: a signed
// integer of kAmountBits bits, which is what the documents say they are.
using Amount = std::int32_t;
constexpr int kAmountBits = std::numeric_limits<Amount>::digits + (std::numeric_limits<Amount>::is_signed ? 1 : 0);

struct Worker {
    const char* name;  // its class
    const char* english;
    const char* label;
    const char* label_groff;
    const char* label_ascii;
    bool threshold;    // taxed on the part above `above` alone, else on all of the amount
    Amount above;      // (when threshold)
    int rate_percent;  // the rate, in hundredths
    std::vector<Amount> amounts;
};
#define TULUMAKS_WORKER_ROW(name, english, label, groff, ascii, threshold, above, rate, ...)                           \
    {#name, english, label, groff, ascii, threshold, above, rate, {__VA_ARGS__}},
inline const std::vector<Worker> kWorkers = {TULUMAKS_WORKERS(TULUMAKS_WORKER_ROW)};
#undef TULUMAKS_WORKER_ROW

// The tax that the worker's rule gives on p: the taxed part times the rate,
// truncated toward zero, in 64 bits.
inline std::int64_t tax_by_rule(const Worker& w, std::int32_t p) {
    std::int64_t taxed = p;
    if (w.threshold) taxed = p > w.above ? taxed - w.above : 0;
    return taxed * w.rate_percent / 100;
}

// What the worker's report line for p says after its label, by its rule:
// "<p> maks=<tax>".
inline std::string after_label(const Worker& w, std::int32_t p) {
    return std::to_string(p) + " maks=" + std::to_string(tax_by_rule(w, p));
}

// The code pages that the Windows readme names, in its order: those that a
// console starts in, and those to switch to for the labels' letters beyond
// ASCII. What each shows for those bytes, and so which are to switch to, is
// the C library's table of it, which the documents' check holds to iconv's
// reading of the bytes (tests/tree/documents.cpp).
struct CodePage {
    int number;
    const char* name;  // what Windows calls it
};
inline const std::vector<CodePage> kCodePages = {
    {850, "Western Europe"},
    {852, "Central Europe"},
    {775, "Estonian Windows"},
    {437, "US Windows"},
    {65001, "UTF-8"},
    {1257, "Baltic"},
    {1252, "Western"},
};

// The command that shows the Latin-1 output on a UTF-8 terminal.
constexpr const char* kToUtf8 = "iconv -f latin1 -t utf-8";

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
    const char* signal;       // on Linux, the signal that must be ignored for the text (at its default it ends
                              // the program); empty for none
    const char* note;         // what else a user sees; empty for nothing
};

// Windows has no SIGPIPE, and its C runtime gives EINVAL for the errors that
// it has no errno for: a pipe with no reader and, under Wine, the file size
// limit. On Linux the last two need SIGPIPE and SIGXFSZ ignored; at their
// default the signal ends the program.
const WriteFailure kWriteFailures[] = {
    {"FullDevice", "a full device", "No space left on device", "No space left on device", "", ""},
    {"Closed", "closed", "Bad file descriptor", "Bad file descriptor", "", ""},
    {"BrokenPipe", "a pipe with no reader", "Broken pipe", "Invalid argument", "SIGPIPE", ""},
    {"SizeLimit",
     "a file that may not grow (a size limit)",
     "File too large",
     "Invalid argument",
     "SIGXFSZ",
     "the line that the limit cuts is left partial either way"},
};
