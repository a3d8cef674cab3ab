// The documents' generator, and their one reader: what README.md,
// CONTRIBUTING.md, the manual page and the Windows readme show of the
// program, the lines of the benchmark's floor, and the program's golden
// output, written from the program's promises (tests/suite/promises.h, which
// the suite holds the program to), LICENSE's copyright and the CMake version
// that CMakeLists.txt requires; and what the rest of the documents say, held
// to the promises and to the tree.
//
//   documents SOURCE check|write|made|tree
//
// A document's generated region lies between a line that says "begin
// generated NAME" and one that says "end generated NAME", in the comment of
// its kind; everything else is prose, free to edit. write rewrites the
// regions and the golden files in SOURCE (the dev tree's target
// update_documents runs it). check compares them with what write would make,
// byte for byte, and fails naming the first line that differs (made names
// the files that write writes, a line each, for a check of the fixer); and it holds
// the rest of the documents to what they promise: the files that promise
// plain ASCII are; every link of README.md and CONTRIBUTING.md leads to a
// heading or a file of the source; the facts of the program that the prose
// of README.md, the manual page and the Windows readme states are the
// promises' (check_sentence); and the Windows readme's table of code pages is
// what iconv, a table apart from the C library's charmaps that the table is
// made from, reads of each byte. tree holds what the tree says of itself:
// CONTRIBUTING.md's table of what the tests read from their environment, to
// the files of the tree, and main.cpp's classes to the workers that the
// promises name. It needs no temporary file: the C library's tables and
// iconv's readings come through pipes.

#include "promises.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Set once by main, before the first read(); read() and main's write put it, with a slash, before
// paths relative to the source folder.
std::string source;  // the source folder

// A file of the source, by its path from it.
std::string read(const std::string& path) {
    std::ifstream file(source + "/" + path, std::ios::binary);
    if (!file) {
        std::cerr << "documents: cannot read " << path << '\n';
        std::exit(2);
    }
    return {std::istreambuf_iterator<char>(file), {}};
}

// Whether the source has a file or a folder at the path.
bool in_source(const std::string& path) {
    struct stat status = {};
    return stat((source + "/" + path).c_str(), &status) == 0;
}

// LICENSE's bytes, for the check of plain ASCII (its copyright, which the
// README shows, is the tests' reading of it: TULUMAKS_COPYRIGHT).
const std::string& licence() {
    static const std::string text = read("LICENSE");
    return text;
}

// What a command of the shell writes on its standard output, read through a
// pipe; false where the command fails.
bool piped(const std::string& command, std::string& out) {
    out.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    return pclose(pipe) == 0;
}

std::string shell_quoted(const std::string& s) {
    std::string out = "'";
    for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool starts_with(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Latin-1 text in UTF-8.
std::string utf8(const std::string& latin1) {
    std::string out;
    for (const char c : latin1) {
        const auto b = static_cast<unsigned char>(c);
        // ASCII bytes are the same in both encodings. Every other Latin-1 byte becomes two: its
        // top two bits go into the lead byte, its low six into the second. So 0xF5 gives 0xC3
        // (0xC0 | 3) and 0xB5 (0x80 | 0x35).
        if (b < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

// Two digits, in upper case: 0xF5 gives F5, 0x0A gives 0A. main searches the Windows readme for
// this exact spelling.
std::string hex(unsigned char b) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[b >> 4], digits[b & 0xF]};
}

// Text as a message shows it, as tests/golden/compare.cmake does: every byte
// that is not printable ASCII (a line end, CR, 0xF5) or is a backslash, as
// \xNN, so that a byte beyond ASCII or a control byte shows what it is.
std::string shown(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out += c;
        } else {
            out += {'\\', 'x', digits[b >> 4], digits[b & 0xF]};
        }
    }
    return out;
}

// For a label that stands in running text or in a heading. The output lines keep the label's
// trailing spaces, since they must match what the program writes.
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Whether a byte is a part of a word: a letter or a digit, _, or a byte of
// a UTF-8 letter.
bool part_of_a_word(char c) {
    const auto b = static_cast<unsigned char>(c);
    return std::isalnum(b) != 0 || b == '_' || b >= 0x80;
}

// A name with its article.
std::string with_article(const std::string& name) {
    // The first letter decides, not the sound, and only lower-case vowels count.
    return (std::string("aeiou").find(name[0]) == std::string::npos ? "a " : "an ") + name;
}

// A rate in hundredths as the documents write it, a decimal fraction with
// no trailing zero: 20 as 0.2, 16 as 0.16, 5 as 0.05, 100 as 1.
std::string decimal(int hundredths) {
    std::string out = std::to_string(hundredths / 100);
    if (hundredths % 100 != 0) {
        // Adding 100 keeps a leading zero that to_string would lose: 5 becomes 105, then "05", so
        // 0.05. For 20 the digits "20" lose their last zero. The loop stops at a digit other than
        // 0, which the test above ensures there is.
        out += '.' + std::to_string(100 + hundredths % 100).substr(1);
        while (out.back() == '0') out.pop_back();
    }
    return out;
}

// A number as a document writes it ("0.16", "1", "0.05"), read back apart
// from decimal: its value in hundredths, or -1 where it is none (no digit
// before the point, more than one point, a part of a hundredth).
long long hundredths(const std::string& number) {
    const std::size_t point = number.find('.');
    const std::string whole = number.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : number.substr(point + 1);
    const auto digits = [](const std::string& s) {
        return !s.empty() && s.size() < 16 && s.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(whole) || (point != std::string::npos && !digits(fraction))) return -1;
    long long value = std::stoll(whole) * 100;
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        const int digit = fraction[i] - '0';
        if (i >= 2 && digit != 0) return -1;
        if (i == 0) value += 10 * digit;
        if (i == 1) value += digit;
    }
    return value;
}

// The distinct bytes beyond ASCII of Latin-1 text, in the order they come.
std::vector<unsigned char> beyond_ascii(const std::string& latin1) {
    std::vector<unsigned char> bytes;
    for (const char c : latin1) {
        // The cast comes before the comparison: where char is signed, a byte such as 0xF5 is
        // negative and would never reach 0x80.
        const auto b = static_cast<unsigned char>(c);
        // The linear search keeps the order of first appearance, which a set would replace by
        // numeric order.
        if (b >= 0x80 && std::find(bytes.begin(), bytes.end(), b) == bytes.end()) bytes.push_back(b);
    }
    return bytes;
}

// How a document spells a label: as the program writes it (Latin-1), in
// UTF-8, for groff, or in plain ASCII.
enum class Spelling { Latin1, Utf8, Groff, Ascii };
// Only the UTF-8 spelling is computed from the Latin-1 label. Those for groff and ASCII are fields
// of their own in the promises, so a changed label must be changed there too.
std::string label(const Worker& w, Spelling s) {
    switch (s) {
    case Spelling::Utf8: return utf8(w.label);
    case Spelling::Groff: return w.label_groff;
    case Spelling::Ascii: return w.label_ascii;
    case Spelling::Latin1: break;
    }
    return w.label;
}

// The program's lines, without their line ends, the labels spelt as given.
std::vector<std::string> output_lines(Spelling s = Spelling::Latin1) {
    std::vector<std::string> lines;
    for (const Worker& w : kWorkers) {
        for (const Amount p : w.amounts) lines.push_back(label(w, s) + after_label(w, p));
    }
    return lines;
}

// Text wrapped at 76 columns (in letters, not bytes), each line with the
// prefix.
std::string wrapped(const std::string& text, const std::string& prefix = "") {
    // Words are read by whitespace, so line breaks and runs of spaces in the text become single
    // spaces; tables and groff requests must therefore stay outside. A word too long for a line
    // gets a line to itself, uncut. Empty text gives an empty string.
    std::string out;
    std::string line;
    std::size_t width = 0;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        std::size_t letters = 0;
        // Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx), so õ, two bytes, is
        // one letter.
        for (const char c : word) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // The 1 is the space before the word. After 70 letters a word of 5 still fits, 70 + 1 + 5
        // being 76, and a word of 6 starts the next line.
        if (!line.empty() && prefix.size() + width + 1 + letters > 76) {
            out += prefix + line + '\n';
            line.clear();
            width = 0;
        }
        if (!line.empty()) {
            line += ' ';
            ++width;
        }
        line += word;
        width += letters;
    }
    // The last line is still pending here. It too gets its line end, so callers can append the
    // next block directly.
    if (!line.empty()) out += prefix + line + '\n';
    return out;
}

// Text for groff: a hyphen in a word as a minus sign, which stays a hyphen.
std::string groff(std::string text) {
    // After the insertion the hyphen stands at at + 1, so the search goes on from at + 2; from at
    // + 1 it would find the same hyphen for ever. Text must pass through here only once, since a
    // second pass would put another backslash before each hyphen.
    for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at + 2)) {
        text.insert(at, "\\");
    }
    return text;
}

// The taxed part of the amount p, as the README's table gives it.
std::string taxed_part(const Worker& w) {
    // A worker without a threshold is taxed on any amount, so above is used only past this line.
    // The comparison is strict: with above at 500, an amount of 500 has a taxed part of 0.
    if (!w.threshold) return "all of `p`, negatives included";
    const std::string t = std::to_string(w.above);
    return "`p - " + t + "` when `p > " + t + "`, else 0";
}

// A Markdown table, its columns padded to the widest cell.
std::string table(const std::vector<std::vector<std::string>>& rows) {
    // The header row sets the number of columns. There must be at least one row, and none may have
    // more cells than the first, as widths is indexed by cell.
    std::vector<std::size_t> widths(rows[0].size(), 0);
    // Padding by bytes would leave a row with õ one column short, so UTF-8 continuation bytes are
    // not counted.
    const auto letters = [](const std::string& s) {
        std::size_t n = 0;
        for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n;
    };
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], letters(row[i]));
    }
    std::string out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out += '|';
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            // The subtraction cannot go below zero, because widths already holds the largest count
            // of each column.
            out += ' ' + rows[r][i] + std::string(widths[i] - letters(rows[r][i]), ' ') + " |";
        }
        out += '\n';
        // The rule goes under the header row only. Its w + 2 dashes cover the cell and the space
        // on each side: a column 4 wide gets 6.
        if (r == 0) {
            out += '|';
            for (const std::size_t w : widths) out += std::string(w + 2, '-') + '|';
            out += '\n';
        }
    }
    return out;
}

// A label's letters beyond ASCII, in UTF-8, each with its byte ("õ 0xF5");
// empty for a label in ASCII.
std::string letters_beyond_ascii(const Worker& w) {
    std::string out;
    for (const unsigned char b : beyond_ascii(w.label)) {
        out += (out.empty() ? "" : ", ") + utf8(std::string(1, static_cast<char>(b))) + " 0x" + hex(b);
    }
    return out;
}

// Works on the Latin-1 label, trailing spaces included, because these are the bytes that the
// program writes: "Ab " would give 41 62 20.
std::string label_bytes(const Worker& w) {
    std::string out;
    for (const char c : std::string(w.label)) out += (out.empty() ? "" : " ") + hex(static_cast<unsigned char>(c));
    return out;
}

// The line of a failed write that left no error number, and of one that
// did, with the text given.
std::string message(const std::string& text = "") {
    // Without a text the colon goes too; callers that describe the general form add ": "
    // themselves.
    return text.empty() ? kBareWriteError : std::string(kBareWriteError) + ": " + text;
}

// The regions of each document, by name.
std::map<std::string, std::string> readme() {
    std::map<std::string, std::string> r;
    std::string output = "```text\n";
    for (const std::string& line : output_lines(Spelling::Utf8)) output += line + '\n';
    r["output"] = output + "```\n";
    const std::string cmake = read("CMakeLists.txt");
    const std::string required = "cmake_minimum_required(VERSION ";
    const std::size_t at = cmake.find(required);
    const std::string version = at == std::string::npos
                                    ? "(none)"
                                    : cmake.substr(at + required.size(), cmake.find(')', at) - at - required.size());
    r["needs"] = wrapped("It needs a C++17 compiler (g++ or clang++) and CMake " + version + " or later.");
    std::vector<std::vector<std::string>> rules{{"Worker", "Label", "Taxed part of the amount `p`", "Rate"}};
    std::vector<std::vector<std::string>> labels{{"Label", "Letters beyond ASCII", "Bytes"}};
    for (const Worker& w : kWorkers) {
        rules.push_back({"`" + std::string(w.name) + "`",
                         "`" + label(w, Spelling::Utf8) + "`",
                         taxed_part(w),
                         decimal(w.rate_percent)});
        const std::string beyond = letters_beyond_ascii(w);
        if (!beyond.empty())
            labels.push_back({"`" + label(w, Spelling::Utf8) + "`", beyond, "`" + label_bytes(w) + "`"});
    }
    r["rules"] = table(rules);
    r["labels"] = table(labels);
    r["exit"] = table({{"Status", "When"},
                       {std::to_string(kExitCompleted), "the run completes: every line is written"},
                       {std::to_string(kExitWriteError), "standard output cannot take the report (below)"},
                       {"SIGABRT (on Windows, exit code " + std::to_string(kWindowsAbortCode) + ")",
                        "a worker cannot be allocated: the C++ runtime reports the uncaught `std::bad_alloc`"}});
    std::vector<std::vector<std::string>> failures{{"Standard output", "Linux (glibc)", "Windows (C runtime)"}};
    for (const WriteFailure& f : kWriteFailures) {
        std::string on_linux = "`" + std::string(f.on_linux) + "`";
        if (*f.signal != '\0') {
            on_linux += std::string(", when ") + f.signal +
                        " is ignored (else the signal ends the program, with nothing on standard error)";
        }
        if (*f.note != '\0') on_linux += std::string("; ") + f.note;
        failures.push_back({f.destination, on_linux, "`" + std::string(f.on_windows) + "`"});
    }
    r["failures"] = wrapped("The line is `" + message() + ": ` and the C runtime's text for the error, or the bare `" +
                            message() + "` when the failure left no error number:") +
                    '\n' + table(failures);
    // LICENSE's copyright, as the tests read it (tests/tree/changelog.cmake).
    r["licence"] = std::string("Copyright (c) ") + TULUMAKS_COPYRIGHT + ".\n";
    return r;
}

std::map<std::string, std::string> manual_page() {
    std::map<std::string, std::string> r;
    std::string output = ".PP\n.RS\n.nf\n";
    for (const std::string& line : output_lines(Spelling::Groff)) output += line + '\n';
    r["output"] = output + ".fi\n.RE\n";
    std::string rules;
    std::string labels;
    for (const Worker& w : kWorkers) {
        rules += ".TP\n.BR " + trimmed(w.label_groff) + " \" (" + w.english + ")\"\n";
        if (w.threshold) {
            const std::string t = std::to_string(w.above);
            rules += wrapped("taxed at " + decimal(w.rate_percent) + " on the part of the amount above " + t +
                             "; an amount of " + t + " or less pays nothing.");
        } else {
            rules += wrapped("taxed at " + decimal(w.rate_percent) +
                             " on the whole amount, whatever its sign: a negative amount gives a negative tax.");
        }
        if (!beyond_ascii(w.label).empty()) labels += ".TP\n" + trimmed(w.label_groff) + "\n" + label_bytes(w) + "\n";
    }
    r["rules"] = rules;
    r["labels"] = labels;
    std::string exit = ".TP\n.B " + std::to_string(kExitCompleted) + "\nEvery line was written.\n.TP\n.B " +
                       std::to_string(kExitWriteError) + "\nStandard output could not take them.\n";
    exit += wrapped("One line on standard error, written whole, names the failure with the C runtime's text for it, "
                    "as in \\(lq" +
                    message(kWriteFailures[0].on_linux) +
                    "\\(rq; if the failure left no error number, the line is the bare \\(lq" + message() + "\\(rq.");
    exit += "The text, for each standard output:\n.RS\n";
    std::vector<std::string> signals;
    std::string notes;
    for (const WriteFailure& f : kWriteFailures) {
        exit += ".TP\n" + std::string(f.destination) + "\nLinux: " + f.on_linux;
        if (*f.signal != '\0') {
            exit += std::string(", when ") + f.signal + " is ignored";
            signals.push_back(f.signal);
        }
        exit += std::string("; Windows: ") + f.on_windows + ".\n";
        if (*f.note != '\0') notes += "For " + std::string(f.destination) + ", " + f.note + ". ";
    }
    exit += ".RE\n.IP\n";
    std::string with;
    for (std::size_t i = 0; i < signals.size(); ++i) with += (i == 0 ? "" : " or ") + signals[i];
    exit += wrapped("On Linux, with " + with +
                    " at its default, the signal ends the program instead, with nothing on standard error. " + notes);
    exit += ".PP\n" + wrapped("If memory for a worker cannot be allocated, the C++ runtime reports the uncaught") +
            ".B std::bad_alloc\n" +
            wrapped("on standard error and the process ends abnormally (by SIGABRT; on Windows with exit code " +
                    std::to_string(kWindowsAbortCode) + "); the lines already written stay written.");
    r["exit"] = groff(exit);
    return r;
}

// What the data that the documents are made from could not give.
std::vector<std::string> data_problems;

// The C library's tables of the encodings, its charmaps: what sign each
// byte is in each, by its Unicode name.
const char* const kCharmaps = TULUMAKS_CHARMAPS;
// What installs them where they are missing, as the tree found them: "; "
// and the command, or nothing.
const std::string kCharmapsInstall =
    std::string(TULUMAKS_CHARMAPS_INSTALL).empty() ? "" : std::string("; ") + TULUMAKS_CHARMAPS_INSTALL;

// A sign of a charmap: its code point and name ("SECTION SIGN"); none where
// the charmap has no sign for a byte.
struct Sign {
    long code = -1;
    std::string name;
};

// A line of a charmap, "<U00A7>     /xc2/xa7     SECTION SIGN": the sign,
// and its bytes as the charmap writes them ("/xc2/xa7"), a name's note in
// parentheses left out; false for a line of another kind.
bool charmap_line(const std::string& line, Sign& sign, std::string& bytes) {
    const std::size_t close = line.find('>');
    if (!starts_with(line, "<U") || close == std::string::npos || close + 1 >= line.size() || line[close + 1] != ' ')
        return false;
    const std::size_t bytes_at = line.find_first_not_of(' ', close + 1);
    if (bytes_at == std::string::npos || line.compare(bytes_at, 2, "/x") != 0) return false;
    const std::size_t bytes_end = std::min(line.find(' ', bytes_at), line.size());
    bytes = line.substr(bytes_at, bytes_end - bytes_at);
    sign.code = std::strtol(line.substr(2, close - 2).c_str(), nullptr, 16);
    const std::size_t name_at = line.find_first_not_of(' ', bytes_end);
    sign.name = name_at == std::string::npos ? "" : line.substr(name_at);
    const std::size_t note = sign.name.find(" (");
    if (note != std::string::npos) sign.name.erase(note);
    return true;
}

// The lines of the charmap named, unpacked through a pipe (gzip); false
// where the C library has no such table.
bool charmap_text(const std::string& name, std::string& text) {
    const std::string packed = std::string(kCharmaps) + "/" + name + ".gz";
    return std::ifstream(packed) && piped("gzip -dc " + shell_quoted(packed), text);
}

// The single-byte signs of the charmap named, read once; empty where there
// is none.
std::map<unsigned char, Sign> charmap(const std::string& name) {
    static std::map<std::string, std::map<unsigned char, Sign>> read_before;
    const auto known = read_before.find(name);
    if (known != read_before.end()) return known->second;
    std::map<unsigned char, Sign>& signs = read_before[name];
    std::string text;
    if (!charmap_text(name, text)) return signs;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        Sign sign;
        std::string bytes;
        if (charmap_line(line, sign, bytes) && bytes.size() == 4)
            signs[static_cast<unsigned char>(std::strtol(bytes.substr(2).c_str(), nullptr, 16))] = sign;
    }
    return signs;
}

// The signs of a Windows code page, by its number: the charmap of CP<n> or
// IBM<n>; empty where the C library has neither.
std::map<unsigned char, Sign> code_page(int number) {
    const std::map<unsigned char, Sign> cp = charmap("CP" + std::to_string(number));
    return cp.empty() ? charmap("IBM" + std::to_string(number)) : cp;
}

// A Latin letter by its letter ("o with tilde", "capital u with
// diaeresis"), any other sign by its name with its article ("a section
// sign").
std::string sign_in_words(const Sign& sign) {
    const std::string name = lower(sign.name);
    const std::pair<std::string, std::string> letters[] = {{"latin small letter ", ""},
                                                           {"latin capital letter ", "capital "}};
    for (const auto& letter : letters) {
        if (starts_with(name, letter.first)) return letter.second + name.substr(letter.first.size());
    }
    return with_article(name);
}

// The letters beyond ASCII of the labels, each its byte in Latin-1.
std::vector<unsigned char> label_bytes_beyond_ascii() {
    std::string labels;
    for (const Worker& w : kWorkers) labels += w.label;
    return beyond_ascii(labels);
}

// What a Windows console shows for each of those bytes in each code page
// that the readme names: a row a code page, a line a byte
// ("    850      Western Europe      0xF5  a section sign"); whether the
// code page shows every one of them as the letter that it is in Latin-1
// (the one the console is to be switched to); and what it cannot say.
struct ConsoleSigns {
    std::string rows;
    bool as_meant = true;
};
ConsoleSigns console_signs(const CodePage& c) {
    ConsoleSigns out;
    const std::map<unsigned char, Sign> latin1 = charmap("ISO-8859-1");
    const std::map<unsigned char, Sign> signs = code_page(c.number);
    std::string row = "    " + std::to_string(c.number);
    row += std::string(13 - row.size(), ' ') + c.name;
    row += std::string(std::max<std::size_t>(33 - row.size(), 2), ' ');
    if (c.number != 65001 && signs.empty()) {
        data_problems.push_back("the C library has no table of code page " + std::to_string(c.number) + " in " +
                                kCharmaps + " (CP" + std::to_string(c.number) + ".gz or IBM" +
                                std::to_string(c.number) + ".gz" + kCharmapsInstall + ")");
    }
    for (const unsigned char b : label_bytes_beyond_ascii()) {
        std::string words;
        if (c.number == 65001) {
            words = "an invalid byte";  // no byte beyond ASCII stands alone in UTF-8
            out.as_meant = false;
        } else {
            const auto sign = signs.find(b);
            words = sign == signs.end() ? "no sign" : sign_in_words(sign->second);
            const auto letter = latin1.find(b);
            out.as_meant = out.as_meant && sign != signs.end() && letter != latin1.end() &&
                           sign->second.code == letter->second.code;
        }
        out.rows += row + "0x" + hex(b) + "  " + words + '\n';
        row = std::string(33, ' ');
    }
    return out;
}

std::map<std::string, std::string> windows_readme() {
    std::map<std::string, std::string> r;
    std::string output;
    for (const std::string& line : output_lines(Spelling::Ascii)) output += "    " + line + '\n';
    r["output"] = output;
    std::string exit = wrapped("If standard output cannot take the lines, the program exits with " +
                               std::to_string(kExitWriteError) + " and says why on standard error, in one line: \"" +
                               message() + ": \" and the reason, which for each standard output is:") +
                       '\n';
    std::size_t width = 0;
    for (const WriteFailure& f : kWriteFailures) width = std::max(width, std::strlen(f.destination));
    for (const WriteFailure& f : kWriteFailures) {
        exit += "    " + std::string(f.destination) + std::string(width + 4 - std::strlen(f.destination), ' ') +
                f.on_windows + '\n';
    }
    r["exit"] = exit;
    std::string starts;
    std::string advised;
    const CodePage* first_advised = nullptr;
    for (const CodePage& c : kCodePages) {
        const ConsoleSigns signs = console_signs(c);
        (signs.as_meant ? advised : starts) += signs.rows;
        if (signs.as_meant && first_advised == nullptr) first_advised = &c;
    }
    r["code_pages"] = starts;
    r["switch"] = advised + "\n    chcp " + std::to_string(first_advised ? first_advised->number : 0) +
                  "\n    bin\\tulumaks.exe\n";
    if (first_advised == nullptr)
        data_problems.push_back("no code page of kCodePages shows every letter beyond ASCII of the labels");
    return r;
}

std::map<std::string, std::string> contributing() {
    const Worker& w = kWorkers[0];
    const Amount p = w.amounts[0];
    const std::string n = w.name;
    const std::string line = label(w, Spelling::Utf8) + after_label(w, p);
    // That the call through the class does not compile is workers.cpp's to
    // hold.
    return {{"example",
             "```cpp\n" + n + " r;\nr.selvindu(" + std::to_string(p) +
                 ");  // does not compile: selvindu is private in " + n + "\nTootaja& w = r;\nw.selvindu(" +
                 std::to_string(p) + ");  // prints \"" + line + "\"\n```\n"}};
}

// The benchmark's floor writes the program's lines itself: a C string each,
// a byte beyond ASCII or a quote as its octal escape, and its length.
std::map<std::string, std::string> floor_program() {
    std::string lines = "static const struct line lines[] = {\n";
    for (const std::string& line : output_lines()) {
        std::string c;
        for (const char ch : line + '\n') {
            const auto b = static_cast<unsigned char>(ch);
            if (b == '\n') {
                c += "\\n";
            } else if (b >= 0x80 || b < 0x20 || b == '"' || b == '\\') {
                c += {'\\',
                      static_cast<char>('0' + (b >> 6)),
                      static_cast<char>('0' + ((b >> 3) & 7)),
                      static_cast<char>('0' + (b & 7))};
            } else {
                c += ch;
            }
        }
        lines += "    {\"" + c + "\", " + std::to_string(line.size() + 1) + "},\n";
    }
    return {{"lines", lines + "};\n"}};
}

// The name of the generated region that a line begins, or of the one that
// it ends; empty for neither.
std::string region_name(const std::string& line, const char* says) {
    const std::size_t at = line.find(says);
    if (at == std::string::npos) return "";
    const std::string name = line.substr(at + std::strlen(says));
    return name.substr(0, name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"));
}

// A document with its regions written anew, or why it cannot be.
std::string
regenerated(const std::string& path, const std::map<std::string, std::string>& regions, std::string& problem) {
    const std::string text = read(path);
    std::string out;
    std::set<std::string> written;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        out += line + '\n';
        const std::string name = region_name(line, "begin generated ");
        if (name.empty() && line.find("begin generated ") == std::string::npos) continue;
        const auto region = regions.find(name);
        if (region == regions.end()) {
            problem = path + " has a generated region that this generator does not write: " + name;
            return text;
        }
        if (!written.insert(name).second) {
            problem = path + " has the generated region " + name + " twice";
            return text;
        }
        out += region->second;
        bool ended = false;
        while (std::getline(in, line)) {
            if (line.find("end generated " + name) != std::string::npos) {
                out += line + '\n';
                ended = true;
                break;
            }
        }
        if (!ended) {
            problem = path + ": the generated region " + name + " has no line that says end generated " + name;
            return text;
        }
    }
    for (const auto& region : regions) {
        if (written.count(region.first) == 0) {
            problem = path + " has no generated region " + region.first + " (a line that says begin generated " +
                      region.first + ", and one that ends it)";
            return text;
        }
    }
    return out;
}

// The lines of a document's generated region, as the document has them;
// none where it has no such region.
std::vector<std::string> region_lines(const std::string& text, const std::string& name) {
    std::vector<std::string> out;
    bool in_region = false;
    for (const std::string& line : lines_of(text)) {
        if (in_region && region_name(line, "end generated ") == name) return out;
        if (in_region) out.push_back(line);
        in_region = in_region || region_name(line, "begin generated ") == name;
    }
    return out;
}

// The lines of two texts, each with its line end; the first in which they
// differ, as compare.cmake shows it (got, the file as it is; want, as it
// should be); empty where they are the same.
std::string first_difference(const std::string& got, const std::string& want) {
    const auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
            out.push_back(text.substr(at, end - at));
            at = end;
        }
        return out;
    };
    const std::vector<std::string> a = lines(got);
    const std::vector<std::string> b = lines(want);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "";
        const std::string y = i < b.size() ? b[i] : "";
        if (x != y) {
            return "first in line " + std::to_string(i + 1) + "\n  got:  \"" + shown(x) + "\"\n  want: \"" + shown(y) +
                   "\"";
        }
    }
    return "";
}

// ---- Links

// The anchors that a Markdown document's headings make, as GitHub makes
// them: the heading's text in lower case, without its punctuation, each
// space a hyphen; a repeated one with -1, -2 after it. A code block's lines
// are no headings.
std::set<std::string> anchors(const std::string& text) {
    std::set<std::string> out;
    std::map<std::string, int> seen;
    bool block = false;
    for (const std::string& line : lines_of(text)) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos && line.compare(start, 3, "```") == 0) block = !block;
        if (block || line.empty() || line[0] != '#') continue;
        const std::size_t title = line.find_first_not_of('#');
        if (title == std::string::npos || line[title] != ' ') continue;
        std::string slug;
        for (const char c : line.substr(title + 1)) {
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0x80 || std::isalnum(b) != 0 || c == '-' || c == '_') {
                slug += static_cast<char>(std::tolower(b));
            } else if (c == ' ') {
                slug += '-';
            }
        }
        const int n = seen[slug]++;
        out.insert(n == 0 ? slug : slug + "-" + std::to_string(n));
    }
    return out;
}

// A link's path with its %XX escapes read ("a%20b" is "a b").
std::string unescaped(const std::string& path) {
    std::string out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%' && i + 2 < path.size() && std::isxdigit(static_cast<unsigned char>(path[i + 1])) != 0 &&
            std::isxdigit(static_cast<unsigned char>(path[i + 2])) != 0) {
            out += static_cast<char>(std::strtol(path.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += path[i];
        }
    }
    return out;
}

// Each link of the Markdown document, outside its code blocks, leads into
// the tree: one to a heading ("](#anchor)", "](OTHER.md#anchor)") to a
// heading that the document has, one to a file or a folder ("](LICENSE)",
// "](doc/README-windows.txt.in)") by its path from the document's folder,
// to one of the source (not of the build, build/, nor git's). A link with a
// scheme (https:, mailto:) leads elsewhere, and is not followed.
void check_links(const std::string& path, std::vector<std::string>& problems, int& followed) {
    bool block = false;
    for (const std::string& line : lines_of(read(path))) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos && line.compare(start, 3, "```") == 0) block = !block;
        if (block) continue;
        for (std::size_t at = line.find("]("); at != std::string::npos; at = line.find("](", at + 2)) {
            const std::size_t end = line.find(')', at);
            if (end == std::string::npos) continue;
            std::string target = line.substr(at + 2, end - at - 2);
            target = target.substr(0, target.find(' '));  // a title after the path
            if (target.size() >= 2 && target.front() == '<' && target.back() == '>')
                target = target.substr(1, target.size() - 2);
            const std::size_t scheme = target.find(':');
            if (target.empty() || (scheme != std::string::npos && scheme < target.find_first_of("/#"))) continue;
            ++followed;
            const std::size_t hash = target.find('#');
            const std::string file = unescaped(target.substr(0, hash));
            std::string doc = path;
            if (!file.empty()) {
                // The path from the source: the document's folder, then the
                // link's path, each . and .. read.
                std::vector<std::string> parts;
                std::istringstream in(path.substr(0, path.rfind('/') + 1) + file);
                for (std::string part; std::getline(in, part, '/');) {
                    if (part == ".." && !parts.empty() && parts.back() != "..") {
                        parts.pop_back();
                    } else if (!part.empty() && part != ".") {
                        parts.push_back(part);
                    }
                }
                std::string relative;
                for (const std::string& part : parts) relative += (relative.empty() ? "" : "/") + part;
                const std::string first = parts.empty() ? "" : parts[0];
                if (file[0] == '/' || first == "..") {
                    problems.push_back(path + " links to " + shown(target) +
                                       ", which is not a path in the source: link to a file of the tree by its "
                                       "path from the document's folder");
                    continue;
                }
                if (first == "build" || first == ".git" || !in_source(relative)) {
                    problems.push_back(path + " links to " + shown(target) + ", which the source does not have" +
                                       (first == "build" || first == ".git" ? " (" + first + "/ is not of it)" : ""));
                    continue;
                }
                doc = relative;
            }
            if (hash == std::string::npos || doc.size() < 3 || doc.compare(doc.size() - 3, 3, ".md") != 0) continue;
            const std::string anchor = target.substr(hash + 1);
            if (anchors(read(doc)).count(anchor) == 0) {
                problems.push_back(path + " links to " + shown(target) + ", and no heading of " + doc +
                                   " makes that anchor");
            }
        }
    }
}

// ---- Facts in prose

// A document's prose: the text outside its generated regions and its
// blocks of code or of examples, a paragraph a line (its own lines joined
// by spaces, '\n' after it), and for each byte the line of the document
// that it comes from.
struct Prose {
    std::string text;
    std::vector<std::size_t> line;
    void add(const std::string& s, std::size_t n) {
        if (!text.empty() && text.back() != '\n') {
            text += ' ';
            line.push_back(n);
        }
        text += s;
        line.insert(line.end(), s.size(), n);
    }
    void end_paragraph(std::size_t n) {
        if (!text.empty() && text.back() != '\n') {
            text += '\n';
            line.push_back(n);
        }
    }
};

// A document's generated regions, read line by line: a line is the begin
// line of one (a line with a begin mark, where the document may begin
// one), a line of one (each after a begin line, up to and with the next
// line with an end mark), or the document's own.
class Regions {
public:
    enum Part { Own, Begins, Generated };
    Part part(const std::string& line, bool may_begin) {
        if (in_) {
            in_ = line.find("end generated ") == std::string::npos;
            return Generated;
        }
        in_ = may_begin && line.find("begin generated ") != std::string::npos;
        return in_ ? Begins : Own;
    }

private:
    bool in_ = false;
};

// A Markdown document's prose: its headings, rows of tables and list items
// are paragraphs of their own.
Prose markdown_prose(const std::string& text) {
    Prose p;
    Regions regions;
    bool code = false;
    std::size_t n = 0;
    for (const std::string& line : lines_of(text)) {
        ++n;
        const std::size_t start = line.find_first_not_of(' ');
        const std::string body = start == std::string::npos ? "" : line.substr(start);
        const bool fence = starts_with(body, "```");
        // (A fence line is never a region's begin line: it is code's.)
        const Regions::Part part = regions.part(line, !code && !fence);
        if (part == Regions::Generated) continue;
        if (fence) code = !code;
        if (code || part == Regions::Begins || body.empty() || fence) {
            p.end_paragraph(n);
            continue;
        }
        if (starts_with(body, "<!--")) continue;
        const bool own = body[0] == '#' || body[0] == '|';
        const bool item =
            starts_with(body, "- ") || starts_with(body, "* ") ||
            (std::isdigit(static_cast<unsigned char>(body[0])) != 0 && body.find(". ") != std::string::npos &&
             body.find_first_not_of("0123456789") == body.find(". "));
        if (own || item) p.end_paragraph(n);
        p.add(body, n);
        if (own) p.end_paragraph(n);
    }
    return p;
}

// Text of the manual page, its escapes read: \- a hyphen, \(lq and \(rq
// quotes, \& nothing, font changes nothing. A label's escapes (\(~o) stay,
// as the promises spell it for groff.
std::string groff_text(const std::string& s) {
    static const char* const escapes[][2] = {{"\\-", "-"},
                                             {"\\(lq", "\""},
                                             {"\\(rq", "\""},
                                             {"\\(em", "-"},
                                             {"\\ ", " "},
                                             {"\\&", ""},
                                             {"\\e", "\\"},
                                             {"\\fB", ""},
                                             {"\\fI", ""},
                                             {"\\fR", ""},
                                             {"\\fP", ""}};
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t read = 0;
        for (const auto& e : escapes) {
            if (read == 0 && s.compare(i, std::strlen(e[0]), e[0]) == 0) {
                out += e[1];
                read = std::strlen(e[0]);
            }
        }
        if (read == 0) out += s[i];
        i += read == 0 ? 1 : read;
    }
    return out;
}

// The manual page's prose: its text lines, and the words of its requests
// that set text (.B, .BR, ...); a section's name is a paragraph of its own,
// and every other request ends one. Comments are no prose.
Prose groff_prose(const std::string& text) {
    const std::string text_requests = " B I BR RB IR RI BI IB SM SB ";
    Prose p;
    Regions regions;
    std::size_t n = 0;
    for (const std::string& line : lines_of(text)) {
        ++n;
        const bool comment = starts_with(line, ".\\\"");
        if (regions.part(line, comment) == Regions::Generated) continue;
        if (comment) {
            p.end_paragraph(n);
        } else if (starts_with(line, ".") || starts_with(line, "'")) {
            const std::size_t space = line.find(' ');
            const std::string request = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
            std::string words;
            for (std::size_t i = space == std::string::npos ? line.size() : space + 1; i < line.size(); ++i) {
                if (line[i] != '"') words += line[i];
            }
            if (text_requests.find(" " + request + " ") != std::string::npos) {
                p.add(groff_text(words), n);
            } else {
                p.end_paragraph(n);
                if (request == "SH" || request == "SS") {
                    p.add(groff_text(words), n);
                    p.end_paragraph(n);
                }
            }
        } else if (line.empty()) {
            p.end_paragraph(n);
        } else {
            p.add(groff_text(line), n);
        }
    }
    return p;
}

// A plain text's prose (the Windows readme): an indented line is an
// example or a command, and a line of - or = underlines a heading.
Prose text_prose(const std::string& text) {
    Prose p;
    Regions regions;
    std::size_t n = 0;
    for (const std::string& line : lines_of(text)) {
        ++n;
        const Regions::Part part = regions.part(line, true);
        if (part == Regions::Generated) continue;
        if (part == Regions::Begins || line.empty() || line[0] == ' ' || line[0] == '\t' ||
            line.find_first_not_of("-=") == std::string::npos) {
            p.end_paragraph(n);
        } else {
            p.add(line, n);
        }
    }
    return p;
}

// Whether lower-case text says the words, in any case of their letters, and
// not as a part of a longer word.
bool says(const std::string& text, const std::string& words) {
    const std::string w = lower(words);
    for (std::size_t at = text.find(w); at != std::string::npos; at = text.find(w, at + 1)) {
        if ((at == 0 || !part_of_a_word(text[at - 1])) &&
            (at + w.size() == text.size() || !part_of_a_word(text[at + w.size()])))
            return true;
    }
    return false;
}

// A number of a sentence: "0.16", "150", "-150", "32" of "32-bit", "20" of
// "20%". A number that is a part of a name ("UTF-8", "x86-64", "0x20",
// "CP850") or a version of more than one point ("1.0.0") is none.
struct Number {
    enum Kind { Whole, Fraction, Width, Percent } kind;
    std::string text;  // as the sentence writes it, its sign, its suffix and its "signed" or "unsigned" kept
    long long value;   // a whole number; a fraction's in hundredths (-1: none)
    std::size_t at;    // in the prose
};
std::vector<Number> numbers(const std::string& t, std::size_t begin, std::size_t end) {
    std::vector<Number> out;
    const auto digit = [&](std::size_t i) { return i < end && std::isdigit(static_cast<unsigned char>(t[i])) != 0; };
    for (std::size_t i = begin; i < end; ++i) {
        if (!digit(i) || (i > begin && (part_of_a_word(t[i - 1]) || t[i - 1] == '.'))) continue;
        const bool after_word = i >= begin + 2 && t[i - 1] == '-' && part_of_a_word(t[i - 2]);
        const bool negative = !after_word && i > begin && t[i - 1] == '-';
        std::size_t j = i;
        int points = 0;
        for (; digit(j) || (j < end && t[j] == '.' && digit(j + 1)); ++j) points += t[j] == '.' ? 1 : 0;
        const std::string text = t.substr(i, j - i);
        const std::size_t from = i;
        i = j;
        if (after_word || (j < end && part_of_a_word(t[j])) || points > 1) continue;
        Number n{Number::Whole, text, 0, from};
        if (points == 1) {
            if (negative || !starts_with(text, "0.")) continue;  // a version (PowerShell 5.1), not a rate
            n.kind = Number::Fraction;
            n.value = hundredths(text);
        } else {
            if (text.size() > 18) continue;
            n.value = std::stoll(text) * (negative ? -1 : 1);
            if (negative) n.text = "-" + text;
            const std::size_t bit = t.compare(j, 4, "-bit") == 0 ? j + 4 : std::string::npos;
            if (bit != std::string::npos && (bit == end || !part_of_a_word(t[bit]) || t.compare(bit, 1, "s") == 0)) {
                n.kind = Number::Width;
                n.text += "-bit";
                std::size_t w = from;
                while (w > begin && t[w - 1] == ' ') --w;
                std::size_t v = w;
                while (v > begin && part_of_a_word(t[v - 1])) --v;
                const std::string before = lower(t.substr(v, w - v));
                if (before == "signed" || before == "unsigned") n.text = before + " " + n.text;
            } else if (j < end && t[j] == '%') {
                n.kind = Number::Percent;
                n.text += "%";
            }
        }
        out.push_back(n);
    }
    return out;
}

// Workers, by their places in kWorkers, as a message names them ("the
// resident or the ally"), or all of them, where none is named.
std::string named(const std::vector<std::size_t>& workers, bool named_any) {
    if (!named_any) return "any worker";
    std::string out;
    for (std::size_t i = 0; i < workers.size(); ++i)
        out += (i == 0                    ? ""
                : i + 1 == workers.size() ? " or "
                                          : ", ") +
               std::string("the ") + kWorkers[workers[i]].english;
    return out;
}

// The facts of the program that the prose of a document states are the
// promises'. Whatever its words, a sentence is held to these rules, read
// from its numbers:
//   - an N-bit in a sentence that speaks of amounts or taxes (says amount,
//     tax or taxed) is their width, kAmountBits, and a "signed" or
//     "unsigned" before it says what they are;
//   - a decimal fraction below one (0.16) or a percentage (16%) is a rate;
//   - in a sentence that speaks of a threshold (says threshold, or says
//     above before a number: the part above 150), every whole number is a
//     threshold;
// and a rate or a threshold is that of a worker that the sentence names (by
// its class, its English name or its label), or of any worker where it
// names none. A version (PowerShell 5.1, CMake 3.25), a year or a name with
// a number (UTF-8, Latin-1) states none of these facts.
void check_sentence(const std::string& path,
                    const Prose& prose,
                    std::size_t begin,
                    std::size_t end,
                    std::vector<std::string>& problems,
                    int& facts) {
    const std::string& t = prose.text;
    const std::string sentence = lower(t.substr(begin, end - begin));
    std::vector<std::size_t> workers;  // by their places in kWorkers
    for (std::size_t i = 0; i < kWorkers.size(); ++i) {
        const Worker& w = kWorkers[i];
        for (const std::string& spelling : {std::string(w.name),
                                            std::string(w.english),
                                            trimmed(utf8(w.label)),
                                            trimmed(w.label_groff),
                                            trimmed(w.label_ascii)}) {
            if (says(sentence, spelling)) {
                workers.push_back(i);
                break;
            }
        }
    }
    const bool named_any = !workers.empty();
    for (std::size_t i = 0; !named_any && i < kWorkers.size(); ++i) workers.push_back(i);
    bool amounts = false;
    for (const char* word : {"amount", "amounts", "tax", "taxes", "taxed"}) amounts = amounts || says(sentence, word);
    bool thresholds = says(sentence, "threshold") || says(sentence, "thresholds");
    const std::vector<Number> found = numbers(t, begin, end);
    for (const Number& n : found) {
        std::size_t before = n.at;
        while (before > begin && (t[before - 1] == ' ' || t[before - 1] == '`' || t[before - 1] == '-')) --before;
        thresholds = thresholds || (before >= begin + 5 && lower(t.substr(before - 5, 5)) == "above" &&
                                    (before == begin + 5 || !part_of_a_word(t[before - 6])));
    }
    const std::string promises = "the promises (tests/suite/promises.h)";
    for (const Number& n : found) {
        const std::string at = path + " line " + std::to_string(prose.line[n.at]) + ": ";
        std::string given;
        bool right = false;
        if (n.kind == Number::Width && amounts) {
            ++facts;
            const bool is_signed = std::numeric_limits<Amount>::is_signed;
            if (n.value != kAmountBits || starts_with(n.text, is_signed ? "unsigned " : "signed ")) {
                problems.push_back(at + "\"" + shown(n.text) + "\", said of amounts and taxes, is not what they are: " +
                                   promises + " make them " + (is_signed ? "signed " : "unsigned ") +
                                   std::to_string(kAmountBits) + "-bit integers");
            }
        } else if (n.kind == Number::Fraction || n.kind == Number::Percent) {
            ++facts;
            for (const std::size_t i : workers) {
                const Worker& w = kWorkers[i];
                right = right || w.rate_percent == n.value;  // a percentage, or a fraction in hundredths
                given += (given.empty() ? "" : ", ") +
                         (n.kind == Number::Percent ? std::to_string(w.rate_percent) + "%" : decimal(w.rate_percent)) +
                         " (the " + w.english + ")";
            }
            if (!right)
                problems.push_back(at + shown(n.text) + " is no rate of " + named(workers, named_any) + ": " +
                                   promises + " give " + given);
        } else if (n.kind == Number::Whole && thresholds) {
            ++facts;
            for (const std::size_t i : workers) {
                const Worker& w = kWorkers[i];
                if (!w.threshold) continue;
                right = right || w.above == n.value;
                given += (given.empty() ? "" : ", ") + std::to_string(w.above) + " (the " + w.english + ")";
            }
            if (!right)
                problems.push_back(at + shown(n.text) + ", in a sentence of thresholds, is no threshold of " +
                                   named(workers, named_any) + ": " + promises + " give " +
                                   (given.empty() ? "none" : given));
        }
    }
}
void check_prose(const std::string& path, const Prose& prose, std::vector<std::string>& problems, int& facts) {
    // A sentence ends with its paragraph, or with a . ! or ? before a space.
    const std::string& t = prose.text;
    for (std::size_t begin = 0, i = 0; i < t.size(); ++i) {
        const bool stop = (t[i] == '.' || t[i] == '!' || t[i] == '?') && (i + 1 == t.size() || t[i + 1] == ' ');
        if (t[i] == '\n' || stop || i + 1 == t.size()) {
            check_sentence(path, prose, begin, i + 1, problems, facts);
            begin = i + 1;
        }
    }
}

// ---- Code pages

// UTF-8 bytes as a charmap writes them ("/xc3/xb5").
std::string charmap_bytes(const std::string& utf8_sign) {
    std::string out;
    for (const char c : utf8_sign) out += "/x" + lower(hex(static_cast<unsigned char>(c)));
    return out;
}

// What iconv reads of a byte in an encoding, in UTF-8; empty where it reads
// no sign there.
std::string iconv_sign(unsigned char byte, const std::string& encoding) {
    static std::map<std::string, std::string> read_before;  // by the encoding and the byte
    const std::string key = encoding + ' ' + hex(byte);
    const auto known = read_before.find(key);
    if (known != read_before.end()) return known->second;
    const std::string octal = {'\\',
                               static_cast<char>('0' + (byte >> 6)),
                               static_cast<char>('0' + ((byte >> 3) & 7)),
                               static_cast<char>('0' + (byte & 7))};
    std::string sign;
    if (!piped("printf '" + octal + "' | iconv -f " + shell_quoted(encoding) + " -t UTF-8 2>/dev/null", sign))
        sign.clear();
    return read_before[key] = sign;
}

// The Windows readme's table of code pages, as the readme has it, is what
// iconv reads: the sign that each byte is in each code page, which the
// readme names in words (a sign by its Unicode name with its article, a
// Latin letter by its letter), as the C library's UTF-8 charmap names the
// sign that iconv reads; and the chcp line switches to a code page where
// each byte is the letter that it is in Latin-1. A row is a code page's,
// "    <code page>  <name>  0x<byte>  <sign in words>", and a line under it
// of spaces alone before "0x<byte>  <sign in words>" another byte of it.
void check_code_pages(std::vector<std::string>& problems, int& signs) {
    const std::string path = "doc/README-windows.txt.in";
    const std::string text = read(path);
    std::vector<std::string> table = region_lines(text, "code_pages");
    for (const std::string& line : region_lines(text, "switch")) table.push_back(line);
    struct Row {
        int page;
        unsigned char byte;
        std::string said;
    };
    std::vector<Row> rows;
    int page = 0;
    for (const std::string& line : table) {
        const std::size_t first = line.find_first_not_of(' ');
        const std::size_t byte_at = line.find("0x");
        const bool continued = page != 0 && first == byte_at;
        if (first == 4 && std::isdigit(static_cast<unsigned char>(line[4])) != 0) {
            const std::size_t number_end = line.find_first_not_of("0123456789", 4);
            page = number_end >= 7 && line.compare(number_end, 2, "  ") == 0 ? std::atoi(line.c_str() + 4) : 0;
        } else if (!continued) {
            page = 0;
        }
        const std::size_t words = byte_at + 6;
        if (page == 0 || byte_at == std::string::npos || byte_at < 2 || line.size() <= words ||
            line.compare(byte_at - 2, 2, "  ") != 0 || line.compare(byte_at + 4, 2, "  ") != 0 ||
            std::isxdigit(static_cast<unsigned char>(line[byte_at + 2])) == 0 ||
            std::isxdigit(static_cast<unsigned char>(line[byte_at + 3])) == 0 ||
            std::islower(static_cast<unsigned char>(line[words])) == 0) {
            page = 0;
            continue;
        }
        rows.push_back({page,
                        static_cast<unsigned char>(std::strtol(line.substr(byte_at + 2, 2).c_str(), nullptr, 16)),
                        line.substr(words)});
    }
    if (rows.empty()) problems.push_back(path + " has no row of code pages");
    // The UTF-8 charmap's names of the signs that iconv reads.
    std::map<std::string, std::string> names;  // by the bytes, as the charmap writes them ("/xc3/xb5")
    for (const Row& r : rows) names[charmap_bytes(iconv_sign(r.byte, "CP" + std::to_string(r.page)))];
    std::string charmap;
    if (!charmap_text("UTF-8", charmap)) {
        problems.push_back(std::string("no UTF-8 charmap in ") + kCharmaps + kCharmapsInstall);
    }
    std::istringstream in(charmap);
    for (std::string line; std::getline(in, line);) {
        Sign sign;
        std::string bytes;
        if (!charmap_line(line, sign, bytes)) continue;
        const auto wanted = names.find(bytes);
        if (wanted != names.end() && wanted->second.empty()) wanted->second = lower(sign.name);
    }
    std::vector<unsigned char> bytes;
    for (const Row& r : rows) {
        const std::string b = "0x" + hex(r.byte);
        if (std::find(bytes.begin(), bytes.end(), r.byte) == bytes.end()) bytes.push_back(r.byte);
        ++signs;
        if (r.page == 65001) {
            // No byte beyond ASCII stands alone in UTF-8.
            if (!iconv_sign(r.byte, "UTF-8").empty() || r.said != "an invalid byte")
                problems.push_back(b + " in code page 65001 is not what " + path + " says: " + r.said);
            continue;
        }
        const std::string got = iconv_sign(r.byte, "CP" + std::to_string(r.page));
        if (got.empty()) {
            problems.push_back("iconv reads no sign of " + b + " in code page " + std::to_string(r.page) + ", which " +
                               path + " gives as " + r.said);
            continue;
        }
        const std::string name = names[charmap_bytes(got)];
        std::string bare = r.said;
        for (const char* article : {"a ", "an "}) {
            if (starts_with(bare, article)) bare = bare.substr(std::strlen(article));
        }
        const bool right =
            !name.empty() && (name == bare || name == "latin small letter " + r.said ||
                              (starts_with(r.said, "capital ") &&
                               name == "latin capital letter " + r.said.substr(std::strlen("capital "))));
        if (!right) {
            problems.push_back(b + " in code page " + std::to_string(r.page) + " is " +
                               (name.empty() ? shown(got) : name) + ", not " + r.said + ", as " + path + " says");
        }
    }
    int chcp = 0;
    for (const std::string& line : table) {
        const std::size_t at = line.find_first_not_of(' ');
        if (chcp == 0 && at != std::string::npos && line.compare(at, 5, "chcp ") == 0 &&
            line.find_first_not_of("0123456789", at + 5) == std::string::npos && line.size() > at + 5)
            chcp = std::atoi(line.c_str() + at + 5);
    }
    if (chcp == 0) {
        problems.push_back(path + " shows no chcp line");
        return;
    }
    for (const unsigned char b : bytes) {
        if (iconv_sign(b, "CP" + std::to_string(chcp)) != iconv_sign(b, "LATIN1"))
            problems.push_back(path + " switches to code page " + std::to_string(chcp) + ", where 0x" + hex(b) +
                               " is not its Latin-1 letter");
    }
}

// ---- The tree

// The files of a folder of the source (by their path from it), and of the
// folders below it, with their text; git's folder, the build folder, build
// trees (a folder with a CMakeCache.txt) and trees of their own (a folder
// below the source with a CONTRIBUTING.md: a fixture that a check of the
// tree is shown) left out. A symlink to a folder is not followed.
void source_files(const std::string& folder, std::map<std::string, std::string>& files) {
    std::vector<std::string> names;
    if (DIR* dir = opendir((source + "/" + folder).c_str())) {
        while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
        closedir(dir);
    }
    for (const std::string& name : names) {
        const std::string path = folder.empty() ? name : folder + "/" + name;
        struct stat status = {};
        if (name == "." || name == ".." || name == ".git" || lstat((source + "/" + path).c_str(), &status) != 0)
            continue;
        if (S_ISDIR(status.st_mode)) {
            if (path != "build" && !in_source(path + "/CMakeCache.txt") && !in_source(path + "/CONTRIBUTING.md"))
                source_files(path, files);
        } else if (stat((source + "/" + path).c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            files[path] = read(path);
        }
    }
}

// The cells of a table row "| a | b |", trimmed; an escaped \| stays in its
// cell.
std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out(1);
    for (std::size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '|' && row[i - 1] != '\\') {
            out.emplace_back();
        } else {
            out.back() += row[i];
        }
    }
    if (out.back().find_first_not_of(' ') == std::string::npos) out.pop_back();
    for (std::string& cell : out) {
        const std::size_t first = cell.find_first_not_of(' ');
        cell = first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') - first + 1);
    }
    return out;
}

// The `quoted` texts of a cell.
std::vector<std::string> quoted(const std::string& cell) {
    std::vector<std::string> out;
    for (std::size_t at = cell.find('`'); at != std::string::npos; at = cell.find('`', at + 1)) {
        const std::size_t end = cell.find('`', at + 1);
        if (end == std::string::npos) break;
        out.push_back(cell.substr(at + 1, end - at - 1));
        at = end;
    }
    return out;
}

// The end of a name that begins at `at` ([A-Za-z_][A-Za-z0-9_]*, or, for
// upper alone, [A-Z_][A-Z0-9_]*); `at` where none begins.
std::size_t name_end(const std::string& s, std::size_t at, bool upper_alone) {
    std::size_t end = at;
    for (; end < s.size(); ++end) {
        const auto c = static_cast<unsigned char>(s[end]);
        const bool letter = upper_alone ? (std::isupper(c) != 0 || c == '_') : (std::isalpha(c) != 0 || c == '_');
        if (!letter && (end == at || std::isdigit(c) == 0)) break;
    }
    return end;
}

// The variables that a file reads from its environment: in CMake
// $ENV{...}, in C++ getenv("..."), and in a shell script (one whose first
// line starts it with a shell, or a bash file that scripts source, named
// *.bash) an expansion that tells an unset variable apart, ${...-},
// ${...+}, ${...?} or ${...=}, with a colon or without, of a variable that
// the script does not set itself (an assignment of it).
std::set<std::string> environment_reads(const std::string& path, const std::string& text) {
    std::set<std::string> out;
    const auto scan = [&](const std::string& before, const std::string& after, bool upper_alone) {
        for (std::size_t at = text.find(before); at != std::string::npos; at = text.find(before, at + 1)) {
            const std::size_t begin = at + before.size();
            const std::size_t end = name_end(text, begin, upper_alone);
            if (end == begin) continue;
            // (After is empty for a shell's expansions: an operator follows.)
            const std::size_t op = end < text.size() && text[end] == ':' ? end + 1 : end;
            const bool operates = op < text.size() && std::string("-+?=").find(text[op]) != std::string::npos;
            if (after.empty() ? operates : text.compare(end, after.size(), after) == 0)
                out.insert(text.substr(begin, end - begin));
        }
    };
    scan("$ENV{", "}", false);
    scan("getenv(\"", "\")", false);
    const std::string first_line = text.substr(0, text.find('\n'));
    const bool sourced = path.size() > 5 && path.compare(path.size() - 5, 5, ".bash") == 0;
    if (!sourced && (!starts_with(first_line, "#!") || first_line.find("sh") == std::string::npos)) return out;
    std::set<std::string> shell;
    std::swap(shell, out);
    scan("${", "", true);
    std::swap(shell, out);
    for (const std::string& v : shell) {
        bool sets = false;
        for (std::size_t at = text.find(v + "="); at != std::string::npos && !sets; at = text.find(v + "=", at + 1))
            sets = at == 0 || !part_of_a_word(text[at - 1]);
        if (!sets) out.insert(v);
    }
    return out;
}

// CONTRIBUTING.md's table of what the tests read from their environment
// (the table whose first column is Variable): each file of the tree that a
// row names (by its path, or by its name alone) as setting or reading its
// variables has each of them, and every row names a variable and a file;
// and every file of the tree that reads a variable is named as reading it.
void check_environment(const std::map<std::string, std::string>& files,
                       std::vector<std::string>& problems,
                       int& rows_read) {
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> lines = lines_of(read("CONTRIBUTING.md"));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!starts_with(lines[i], "|") || cells(lines[i]).empty() || cells(lines[i])[0] != "Variable") continue;
        for (std::size_t j = i + 2; j < lines.size() && starts_with(lines[j], "|"); ++j)
            rows.push_back(cells(lines[j]));
        break;
    }
    if (rows.empty()) problems.push_back("CONTRIBUTING.md has no table of the environment (its first column Variable)");
    std::set<std::string> listed;   // the variables of the rows
    std::set<std::string> readers;  // "VARIABLE path" for each file said to read a variable
    for (const auto& row : rows) {
        ++rows_read;
        std::vector<std::string> variables;
        for (const std::string& v : quoted(row[0])) {
            if (!v.empty() && name_end(v, 0, true) == v.size()) variables.push_back(v);
        }
        if (variables.empty())
            problems.push_back("a row of CONTRIBUTING.md's table of the environment names no variable: " + row[0]);
        int named_files = 0;
        for (const std::size_t column : {1U, 2U}) {
            if (row.size() <= column) continue;
            for (const std::string& name : quoted(row[column])) {
                // the file of that path, else those of that name
                const bool path_named = files.count(name) != 0;
                for (const auto& file : files) {
                    const std::string& path = file.first;
                    const std::string below = "/" + name;
                    if (path_named ? path != name
                                   : path.size() < below.size() ||
                                         path.compare(path.size() - below.size(), below.size(), below) != 0)
                        continue;
                    ++named_files;
                    for (const std::string& v : variables) {
                        if (file.second.find(v) == std::string::npos)
                            problems.push_back("CONTRIBUTING.md's table says that " + path + " sets or reads " + v +
                                               ", which it does not have");
                        if (column == 2) readers.insert(v + " " + path);
                    }
                }
            }
        }
        if (named_files == 0)
            problems.push_back("the row of " + row[0] +
                               " in CONTRIBUTING.md's table of the environment names no file of the tree that sets or "
                               "reads it");
        listed.insert(variables.begin(), variables.end());
    }
    int found = 0;
    for (const auto& file : files) {
        for (const std::string& v : environment_reads(file.first, file.second)) {
            ++found;
            if (listed.count(v) == 0) {
                problems.push_back(file.first + " reads " + v +
                                   " from the environment, which CONTRIBUTING.md's table of the environment does not "
                                   "list");
            } else if (readers.count(v + " " + file.first) == 0) {
                problems.push_back(file.first + " reads " + v +
                                   ", but CONTRIBUTING.md's table of the environment does not say so");
            }
        }
    }
    if (found == 0) problems.push_back("no file of the tree reads a variable of the environment");
}

// main.cpp holds, in this order, the interface, then the workers that the
// promises name, each a class deriving from it, in the order of their rows,
// then main: a worker is a class of main.cpp and a row of
// tests/suite/promises.h, and one without the other is named, with the
// file that lacks it.
void check_main(std::vector<std::string>& problems, int& workers_read) {
    const std::string interface = "Tootaja";
    std::vector<std::string> classes;
    std::vector<std::string> workers;
    std::vector<std::string> strays;
    bool main_last = false;
    for (const std::string& line : lines_of(read("main.cpp"))) {
        // "class NAME {", or "class NAME : public BASE {"
        const std::size_t name = std::strlen("class ");
        const std::size_t end = starts_with(line, "class ") ? name_end(line, name, false) : name;
        if (end > name) {
            const std::string rest = line.substr(end);
            const std::string derives = " : public ";
            const std::size_t base_end = name_end(rest, derives.size(), false);
            const std::string base =
                starts_with(rest, derives) ? rest.substr(derives.size(), base_end - derives.size()) : "";
            const bool derived = !base.empty() && rest.substr(base_end) == " {";
            if (rest != " {" && !derived) continue;
            classes.push_back(line.substr(name, end - name));
            if (derived && base == interface) {
                workers.push_back(classes.back());
            } else if (classes.size() > 1 && classes.back() != interface) {
                strays.push_back(classes.back());
            }
            main_last = false;
        } else if (starts_with(line, "int main()")) {
            main_last = true;
        }
    }
    workers_read = static_cast<int>(workers.size());
    if (classes.empty()) {
        problems.push_back("main.cpp defines no class");
        return;
    }
    if (classes[0] != interface)
        problems.push_back("main.cpp's first class is " + classes[0] + ", not the interface " + interface);
    for (const std::string& c : strays)
        problems.push_back("main.cpp has a class after " + interface + " that does not derive from it: " + c);
    std::vector<std::string> rows;
    for (const Worker& w : kWorkers) rows.push_back(w.name);
    bool same_workers = workers.size() == rows.size();
    for (const std::string& c : workers) {
        if (std::find(rows.begin(), rows.end(), c) != rows.end()) continue;
        problems.push_back("main.cpp has the worker " + c + ", and tests/suite/promises.h has no row for it");
        same_workers = false;
    }
    for (const std::string& r : rows) {
        if (std::find(workers.begin(), workers.end(), r) != workers.end()) continue;
        problems.push_back("tests/suite/promises.h has a row for " + r + ", and main.cpp has no class of that name");
        same_workers = false;
    }
    if (same_workers && workers != rows) {
        std::string in_main;
        std::string in_rows;
        for (const std::string& c : workers) in_main += (in_main.empty() ? "" : ", ") + c;
        for (const std::string& r : rows) in_rows += (in_rows.empty() ? "" : ", ") + r;
        problems.push_back("main.cpp defines its workers in another order (" + in_main +
                           ") than tests/suite/promises.h's rows, in the order that main makes them (" + in_rows + ")");
    }
    if (!main_last) problems.push_back("main.cpp does not define main after its classes");
}

int report(const std::vector<std::string>& problems, const std::string& fix, const std::string& passed) {
    if (problems.empty()) {
        std::cout << passed << '\n';
        return 0;
    }
    for (const std::string& p : problems) std::cout << "FAILED (documents): " << p << '\n';
    if (!fix.empty()) std::cout << fix << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string step = argc == 3 ? argv[2] : "";
    if (step != "check" && step != "write" && step != "made" && step != "tree") {
        std::cerr << "usage: documents SOURCE check|write|made|tree\n";
        return 2;
    }
    source = argv[1];
    std::vector<std::string> problems;
    if (step == "tree") {
        int rows = 0;
        int workers = 0;
        std::map<std::string, std::string> files;
        source_files("", files);
        check_environment(files, problems, rows);
        check_main(problems, workers);
        return report(problems,
                      "",
                      "CONTRIBUTING.md's table of the environment (" + std::to_string(rows) +
                          " rows) is the tree's, and main.cpp's " + std::to_string(workers) +
                          " workers are the promises'");
    }
    const bool write = step == "write";

    std::map<std::string, std::string> made;  // by path, the whole file as it should be
    const std::pair<const char*, std::map<std::string, std::string>> documents[] = {
        {"README.md", readme()},
        {"CONTRIBUTING.md", contributing()},
        {"doc/tulumaks.1.in", manual_page()},
        {"doc/README-windows.txt.in", windows_readme()},
        {"bench/floor.cpp", floor_program()},
    };
    bool regions_wrong = false;
    for (const auto& d : documents) {
        std::string problem;
        made[d.first] = regenerated(d.first, d.second, problem);
        if (!problem.empty()) problems.push_back(problem);
        regions_wrong = regions_wrong || !problem.empty();
    }
    std::string linux_out;
    std::string windows_out;
    for (const std::string& line : output_lines()) {
        linux_out += line + "\n";
        windows_out += line + "\r\n";
    }
    made["tests/golden/linux.out"] = linux_out;
    made["tests/golden/windows.out"] = windows_out;

    // What promises plain ASCII: the Windows readme (for Notepad and any code
    // page), LICENSE, and the spellings of the labels for groff and ASCII.
    std::vector<std::pair<std::string, std::string>> ascii{
        {"doc/README-windows.txt.in", made["doc/README-windows.txt.in"]}, {"LICENSE", licence()}};
    for (const Worker& w : kWorkers) {
        ascii.push_back({std::string(w.name) + "'s label for groff", w.label_groff});
        ascii.push_back({std::string(w.name) + "'s label in ASCII", w.label_ascii});
    }
    for (const auto& a : ascii) {
        for (std::size_t i = 0; i < a.second.size(); ++i) {
            const auto b = static_cast<unsigned char>(a.second[i]);
            if (b >= 0x80 || (b < 0x20 && b != '\n')) {
                const std::size_t line =
                    static_cast<std::size_t>(
                        std::count(a.second.begin(), a.second.begin() + static_cast<std::ptrdiff_t>(i), '\n')) +
                    1;
                problems.push_back(a.first + " is not plain ASCII: the byte 0x" + hex(b) + " in line " +
                                   std::to_string(line));
                break;
            }
        }
    }
    int links = 0;
    for (const char* doc : {"README.md", "CONTRIBUTING.md"}) check_links(doc, problems, links);
    problems.insert(problems.end(), data_problems.begin(), data_problems.end());

    int facts = 0;
    int signs = 0;
    if (!write) {
        // The rates that the regions write read back as the promises give
        // them, whatever their size.
        for (int h = 0; h <= 1000; ++h) {
            const std::string d = decimal(h);
            if (hundredths(d) != h || (d.find('.') != std::string::npos && d.back() == '0')) {
                problems.push_back("documents.cpp writes a rate of " + std::to_string(h) + " hundredths as " + d +
                                   ", not as the decimal fraction of that value with no trailing zero");
                break;
            }
        }
        // CONTRIBUTING.md speaks of workers to come, as examples: its prose
        // states no fact of the program.
        check_prose("README.md", markdown_prose(read("README.md")), problems, facts);
        check_prose("doc/tulumaks.1.in", groff_prose(read("doc/tulumaks.1.in")), problems, facts);
        check_prose("doc/README-windows.txt.in", text_prose(read("doc/README-windows.txt.in")), problems, facts);
        check_code_pages(problems, signs);
    }

    if (step == "made") {
        for (const auto& m : made) std::cout << m.first << '\n';
        return 0;
    }
    int written = 0;
    for (const auto& m : made) {
        const std::string have = read(m.first);
        if (have == m.second) continue;
        if (write) {
            std::ofstream(source + "/" + m.first, std::ios::binary) << m.second;
            std::cout << "wrote " << m.first << '\n';
            ++written;
        } else {
            regions_wrong = true;
            problems.push_back(m.first + " is not as the promises (tests/suite/promises.h) make it, " +
                               first_difference(have, m.second));
        }
    }
    if (write) return report(problems, "", std::to_string(written) + " files written");
    return report(problems,
                  regions_wrong ? TULUMAKS_FIXER " writes the generated regions and the golden files anew" : "",
                  std::to_string(made.size()) + " documents and golden files are as the promises make them; " +
                      std::to_string(links) + " links lead into the tree; " + std::to_string(facts) +
                      " facts in prose are the promises'; " + std::to_string(signs) +
                      " signs of the Windows readme's code pages are as iconv reads them");
}
