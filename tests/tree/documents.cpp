// The documents' generator: what README.md, CONTRIBUTING.md, the manual page
// and the Windows readme show of the program, the lines of the benchmark's
// floor, and the program's golden output, written
// from the program's promises (tests/suite/promises.h, which the suite holds
// the program to), LICENSE's copyright and the CMake version that
// CMakeLists.txt requires.
//
//   documents SOURCE check|write|code_pages
//
// A document's generated region lies between a line that says "begin
// generated NAME" and one that says "end generated NAME", in the comment of
// its kind; everything else is prose, free to edit. write rewrites the
// regions and the golden files in SOURCE (the dev tree's target update_documents
// runs it); check compares them with what write would make, byte for byte,
// and fails naming the first line that differs. check also holds the files
// that promise plain ASCII to it, and the documents' links to headings to
// the headings that there are. code_pages prints the Windows readme's
// table of code pages, for code_pages_check.

#include "decimal.h"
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
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string source;  // the source folder

std::string read(const std::string& path) {
    std::ifstream file(source + "/" + path, std::ios::binary);
    if (!file) {
        std::cerr << "documents: cannot read " << path << '\n';
        std::exit(2);
    }
    return {std::istreambuf_iterator<char>(file), {}};
}

// Latin-1 text in UTF-8.
std::string utf8(const std::string& latin1) {
    std::string out;
    for (const char c : latin1) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

std::string hex(unsigned char b) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[b >> 4], digits[b & 0xF]};
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A name with its article.
std::string with_article(const std::string& name) {
    return (std::string("aeiou").find(name[0]) == std::string::npos ? "a " : "an ") + name;
}

// The distinct bytes beyond ASCII of Latin-1 text, in the order they come.
std::vector<unsigned char> beyond_ascii(const std::string& latin1) {
    std::vector<unsigned char> bytes;
    for (const char c : latin1) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && std::find(bytes.begin(), bytes.end(), b) == bytes.end()) bytes.push_back(b);
    }
    return bytes;
}

// How a document spells a label: as the program writes it (Latin-1), in
// UTF-8, for groff, or in plain ASCII.
enum class Spelling { Latin1, Utf8, Groff, Ascii };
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
        for (const std::int32_t p : w.amounts) lines.push_back(label(w, s) + after_label(w, p));
    }
    return lines;
}

// Text wrapped at 76 columns (in letters, not bytes), each line with the
// prefix.
std::string wrapped(const std::string& text, const std::string& prefix = "") {
    std::string out;
    std::string line;
    std::size_t width = 0;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        std::size_t letters = 0;
        for (const char c : word) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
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
    if (!line.empty()) out += prefix + line + '\n';
    return out;
}

// Text for groff: a hyphen in a word as a minus sign, which stays a hyphen.
std::string groff(std::string text) {
    for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at + 2)) {
        text.insert(at, "\\");
    }
    return text;
}

// The taxed part of the amount p, as the README's table gives it.
std::string taxed_part(const Worker& w) {
    if (!w.threshold) return "all of `p`, negatives included";
    const std::string t = std::to_string(w.above);
    return "`p - " + t + "` when `p > " + t + "`, else 0";
}

// A Markdown table, its columns padded to the widest cell.
std::string table(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths(rows[0].size(), 0);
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
            out += ' ' + rows[r][i] + std::string(widths[i] - letters(rows[r][i]), ' ') + " |";
        }
        out += '\n';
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

std::string label_bytes(const Worker& w) {
    std::string out;
    for (const char c : std::string(w.label)) out += (out.empty() ? "" : " ") + hex(static_cast<unsigned char>(c));
    return out;
}

// The line of a failed write that left no error number, and of one that
// did, with the text given.
std::string message(const std::string& text = "") {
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
    const std::string licence = read("LICENSE");
    const std::size_t copyright = licence.find("Copyright (c) ");
    r["licence"] = copyright == std::string::npos
                       ? "(LICENSE has no copyright)\n"
                       : licence.substr(copyright, licence.find('\n', copyright) - copyright) + ".\n";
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

// The C library's tables of the code pages, its charmaps: what sign each
// byte is in each, by its Unicode name.
const char* const kCharmaps = "/usr/share/i18n/charmaps";

std::string shell_quoted(const std::string& s) {
    std::string out = "'";
    for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A byte's sign in a charmap: its code point and name ("SECTION SIGN");
// none where the charmap has no sign for it.
struct Sign {
    long code = -1;
    std::string name;
};

// The single-byte signs of the charmap named, read once (gzip unpacks it);
// empty where there is none.
std::map<unsigned char, Sign> charmap(const std::string& name) {
    static std::map<std::string, std::map<unsigned char, Sign>> read_before;
    const auto known = read_before.find(name);
    if (known != read_before.end()) return known->second;
    std::map<unsigned char, Sign>& signs = read_before[name];
    const std::string packed = std::string(kCharmaps) + "/" + name + ".gz";
    if (!std::ifstream(packed)) return signs;
    const char* tmp = std::getenv("TMPDIR");
    std::random_device random;
    const std::string unpacked = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tulumaks-charmap-" +
                                 std::to_string(random()) + std::to_string(random());
    const int status = std::system(("gzip -dc " + shell_quoted(packed) + " > " + shell_quoted(unpacked)).c_str());
    std::ifstream in(unpacked);
    // A line "<U00A7>     /xf5         SECTION SIGN", a name's note in
    // parentheses left out.
    for (std::string line; status == 0 && std::getline(in, line);) {
        if (line.size() < 12 || line.compare(0, 2, "<U") != 0) continue;
        const std::size_t close = line.find('>');
        const std::size_t byte = line.find("/x", close);
        if (close == std::string::npos || byte == std::string::npos || byte + 4 > line.size() ||
            (byte + 4 < line.size() && line[byte + 4] != ' '))
            continue;
        Sign sign;
        sign.code = std::strtol(line.substr(2, close - 2).c_str(), nullptr, 16);
        const std::size_t name_at = line.find_first_not_of(' ', byte + 4);
        sign.name = name_at == std::string::npos ? "" : line.substr(name_at);
        const std::size_t note = sign.name.find(" (");
        if (note != std::string::npos) sign.name.erase(note);
        signs[static_cast<unsigned char>(std::strtol(line.substr(byte + 2, 2).c_str(), nullptr, 16))] = sign;
    }
    in.close();
    std::remove(unpacked.c_str());
    return signs;
}

// The signs of a Windows code page, by its number: the charmap of CP<n> or
// IBM<n>; empty where the C library has neither.
std::map<unsigned char, Sign> code_page(int number) {
    const std::map<unsigned char, Sign> cp = charmap("CP" + std::to_string(number));
    return cp.empty() ? charmap("IBM" + std::to_string(number)) : cp;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A Latin letter by its letter ("o with tilde", "capital u with
// diaeresis"), any other sign by its name with its article ("a section
// sign").
std::string sign_in_words(const Sign& sign) {
    const std::string name = lower(sign.name);
    const std::pair<std::string, std::string> letters[] = {{"latin small letter ", ""},
                                                           {"latin capital letter ", "capital "}};
    for (const auto& letter : letters) {
        if (name.compare(0, letter.first.size(), letter.first) == 0)
            return letter.second + name.substr(letter.first.size());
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
                                std::to_string(c.number) + ".gz; apt-get install locales)");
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
    const std::int32_t p = w.amounts[0];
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
        const std::size_t begin = line.find("begin generated ");
        if (begin == std::string::npos) continue;
        std::string name = line.substr(begin + 16);
        name = name.substr(0, name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"));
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

// The anchors that a Markdown document's headings make, as GitHub makes
// them: the heading's text in lower case, without its punctuation, each
// space a hyphen; a repeated one with -1, -2 after it. A code block's lines
// are no headings.
std::set<std::string> anchors(const std::string& text) {
    std::set<std::string> out;
    std::map<std::string, int> seen;
    std::istringstream in(text);
    bool block = false;
    for (std::string line; std::getline(in, line);) {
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

// Each link of the document to a heading, of its own ("](#anchor)") or of
// another document ("](OTHER.md#anchor)"), names a heading that is there.
void check_links(const std::string& path, std::vector<std::string>& problems) {
    const std::string text = read(path);
    for (std::size_t at = text.find("]("); at != std::string::npos; at = text.find("](", at + 2)) {
        const std::size_t end = text.find(')', at);
        const std::size_t hash = text.find('#', at);
        if (end == std::string::npos || hash == std::string::npos || hash > end) continue;
        const std::string target = text.substr(at + 2, hash - at - 2);
        if (!target.empty() && target.find('/') != std::string::npos) continue;  // another folder's file
        if (!target.empty() && (target.size() < 3 || target.compare(target.size() - 3, 3, ".md") != 0)) continue;
        const std::string doc = target.empty() ? path : target;
        const std::string anchor = text.substr(hash + 1, end - hash - 1);
        if (anchors(read(doc)).count(anchor) == 0) {
            problems.push_back(path + " links to " + target + "#" + anchor + ", and no heading of " + doc +
                               " makes that anchor");
        }
    }
}

// The first line at which two texts differ, with both.
std::string first_difference(const std::string& have, const std::string& want) {
    std::istringstream a(have);
    std::istringstream b(want);
    std::string x;
    std::string y;
    for (int n = 1;; ++n) {
        const bool more_a = static_cast<bool>(std::getline(a, x));
        const bool more_b = static_cast<bool>(std::getline(b, y));
        if (!more_a && !more_b) return "in its line ends";
        if (!more_a || !more_b || x != y) {
            return "first in line " + std::to_string(n) + ":\n  has:    " + (more_a ? x : "(no line)") +
                   "\n  should: " + (more_b ? y : "(no line)");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 ||
        (std::string(argv[2]) != "check" && std::string(argv[2]) != "write" && std::string(argv[2]) != "code_pages")) {
        std::cerr << "usage: documents SOURCE check|write|code_pages\n";
        return 2;
    }
    source = argv[1];
    if (std::string(argv[2]) == "code_pages") {
        std::map<std::string, std::string> regions = windows_readme();
        std::cout << regions["code_pages"] << '\n' << regions["switch"];
        for (const std::string& p : data_problems) std::cout << "FAILED (documents): " << p << '\n';
        return data_problems.empty() ? 0 : 1;
    }
    const bool write = std::string(argv[2]) == "write";

    std::map<std::string, std::string> made;  // by path, the whole file as it should be
    std::vector<std::string> problems;
    const std::pair<const char*, std::map<std::string, std::string>> documents[] = {
        {"README.md", readme()},
        {"CONTRIBUTING.md", contributing()},
        {"doc/tulumaks.1.in", manual_page()},
        {"doc/README-windows.txt.in", windows_readme()},
        {"bench/floor.cpp", floor_program()},
    };
    for (const auto& d : documents) {
        std::string problem;
        made[d.first] = regenerated(d.first, d.second, problem);
        if (!problem.empty()) problems.push_back(problem);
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
        {"doc/README-windows.txt.in", made["doc/README-windows.txt.in"]}, {"LICENSE", read("LICENSE")}};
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
    // The links to the documents' headings lead to headings.
    for (const char* doc : {"README.md", "CONTRIBUTING.md"}) check_links(doc, problems);
    problems.insert(problems.end(), data_problems.begin(), data_problems.end());

    int written = 0;
    for (const auto& m : made) {
        const std::string have = read(m.first);
        if (have == m.second) continue;
        if (write) {
            std::ofstream(source + "/" + m.first, std::ios::binary) << m.second;
            std::cout << "wrote " << m.first << '\n';
            ++written;
        } else {
            problems.push_back(m.first + " is not as the promises (tests/suite/promises.h) make it, " +
                               first_difference(have, m.second));
        }
    }
    if (!problems.empty()) {
        for (const std::string& p : problems) std::cout << "FAILED (documents): " << p << '\n';
        if (!write)
            std::cout << "cmake --build build/dev --target update_documents writes the generated regions anew\n";
        return 1;
    }
    std::cout << (write ? std::to_string(written) + " files written"
                        : "every document and golden file is as the promises make it")
              << '\n';
    return 0;
}
