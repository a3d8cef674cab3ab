// What the documents say of the program is what it does: the output they
// show is the golden output (with õ as each document writes it), the rules
// they give are the workers' own, and the exit statuses and failure
// messages they name are those that the program promises (promises.h).

#include "os.h"
#include "promises.h"
#include "suite.h"
#include "workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// How a document writes a letter of Latin-1 beyond ASCII: in UTF-8, as
// groff's escape, or as the plain ASCII letter it is made from.
enum class Spelling { Utf8, Groff, Ascii };

struct Document {
    const char* name;
    const char* path;    // from the source folder
    const char* start;   // the line before the lines shown,
    const char* end;     // the line after them,
    const char* indent;  // which every line shown begins with
    Spelling spelling;
};

// Every letter of Latin-1 beyond ASCII: its byte, groff's escape, and the
// ASCII letters it is made from.
struct Letter {
    unsigned char byte;
    const char* groff;
    const char* ascii;
};
const Letter kLetters[] = {
    {0xC0, "\\(`A", "A"},  {0xC1, "\\('A", "A"},  {0xC2, "\\(^A", "A"},  {0xC3, "\\(~A", "A"}, {0xC4, "\\(:A", "A"},
    {0xC5, "\\(oA", "A"},  {0xC6, "\\(AE", "AE"}, {0xC7, "\\(,C", "C"},  {0xC8, "\\(`E", "E"}, {0xC9, "\\('E", "E"},
    {0xCA, "\\(^E", "E"},  {0xCB, "\\(:E", "E"},  {0xCC, "\\(`I", "I"},  {0xCD, "\\('I", "I"}, {0xCE, "\\(^I", "I"},
    {0xCF, "\\(:I", "I"},  {0xD0, "\\(-D", "D"},  {0xD1, "\\(~N", "N"},  {0xD2, "\\(`O", "O"}, {0xD3, "\\('O", "O"},
    {0xD4, "\\(^O", "O"},  {0xD5, "\\(~O", "O"},  {0xD6, "\\(:O", "O"},  {0xD8, "\\(/O", "O"}, {0xD9, "\\(`U", "U"},
    {0xDA, "\\('U", "U"},  {0xDB, "\\(^U", "U"},  {0xDC, "\\(:U", "U"},  {0xDD, "\\('Y", "Y"}, {0xDE, "\\(TP", "TH"},
    {0xDF, "\\(ss", "ss"}, {0xE0, "\\(`a", "a"},  {0xE1, "\\('a", "a"},  {0xE2, "\\(^a", "a"}, {0xE3, "\\(~a", "a"},
    {0xE4, "\\(:a", "a"},  {0xE5, "\\(oa", "a"},  {0xE6, "\\(ae", "ae"}, {0xE7, "\\(,c", "c"}, {0xE8, "\\(`e", "e"},
    {0xE9, "\\('e", "e"},  {0xEA, "\\(^e", "e"},  {0xEB, "\\(:e", "e"},  {0xEC, "\\(`i", "i"}, {0xED, "\\('i", "i"},
    {0xEE, "\\(^i", "i"},  {0xEF, "\\(:i", "i"},  {0xF0, "\\(Sd", "d"},  {0xF1, "\\(~n", "n"}, {0xF2, "\\(`o", "o"},
    {0xF3, "\\('o", "o"},  {0xF4, "\\(^o", "o"},  {0xF5, "\\(~o", "o"},  {0xF6, "\\(:o", "o"}, {0xF8, "\\(/o", "o"},
    {0xF9, "\\(`u", "u"},  {0xFA, "\\('u", "u"},  {0xFB, "\\(^u", "u"},  {0xFC, "\\(:u", "u"}, {0xFD, "\\('y", "y"},
    {0xFE, "\\(Tp", "th"}, {0xFF, "\\(:y", "y"},
};

// Latin-1 text as a document spells it.
std::string spelt(const std::string& latin1, Spelling spelling) {
    std::string out;
    for (const char c : latin1) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else if (spelling == Spelling::Utf8) {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        } else {
            const Letter* letter = nullptr;
            for (const Letter& l : kLetters) {
                if (l.byte == b) letter = &l;
            }
            if (letter == nullptr) return "(a byte that is no letter: " + std::to_string(b) + ")";
            out += spelling == Spelling::Groff ? letter->groff : letter->ascii;
        }
    }
    return out;
}

// A document's text in Latin-1: UTF-8, or groff's escapes, made bytes.
std::string latin1_of(std::string text, Spelling spelling) {
    if (spelling == Spelling::Groff) {
        for (const Letter& l : kLetters) {
            for (std::size_t at = text.find(l.groff); at != std::string::npos; at = text.find(l.groff, at + 1)) {
                text.replace(at, std::strlen(l.groff), std::string(1, static_cast<char>(l.byte)));
            }
        }
        return text;
    }
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b == 0xC2 || b == 0xC3) && i + 1 < text.size()) {
            out += static_cast<char>(((b & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else {
            out += text[i];
        }
    }
    return out;
}
void PrintTo(const Document& d, std::ostream* os) { *os << d.path; }

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first block of the document that stands between a start line and an
// end line, every line of it indented.
std::vector<std::string> shown(const Document& d) {
    const std::vector<std::string> lines = lines_of(slurp(std::string(SOURCE_DIR) + "/" + d.path));
    const std::size_t indent = std::strlen(d.indent);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != d.start) continue;
        std::vector<std::string> block;
        std::size_t j = i + 1;
        for (; j < lines.size() && lines[j] != d.end && lines[j].compare(0, indent, d.indent) == 0; ++j) {
            block.push_back(lines[j].substr(indent));
        }
        if (j < lines.size() && lines[j] == d.end && !block.empty()) return block;
    }
    return {};
}

class Docs : public ::testing::TestWithParam<Document> {};

TEST_P(Docs, ShowTheProgramsOutput) {
    std::vector<std::string> expected;
    for (const std::string& line : lines_of(golden())) expected.push_back(spelt(line, GetParam().spelling));
    EXPECT_EQ(shown(GetParam()), expected);
}

const Document kDocuments[] = {
    {"Readme", "README.md", "```text", "```", "", Spelling::Utf8},
    {"ManualPage", "doc/tulumaks.1.in", ".nf", ".fi", "", Spelling::Groff},
    {"WindowsReadme", "doc/README-windows.txt.in", "", "", "    ", Spelling::Ascii},
};
INSTANTIATE_TEST_SUITE_P(Documents, Docs, ::testing::ValuesIn(kDocuments), by_name<Document>);

// The command that a section of a document begins with: its heading, an
// empty line, then the command in a block of its own.
std::string first_command(const std::string& path, const std::string& heading) {
    std::vector<std::string> found;
    const std::vector<std::string> lines = lines_of(slurp(std::string(SOURCE_DIR) + "/" + path));
    for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
        if (lines[i] == heading && lines[i + 2] == "```sh") found.push_back(lines[i + 3]);
    }
    return found.size() == 1 ? found[0] : path + " has no \"" + heading + "\" section that begins with a command";
}

// CI runs the test command that the README gives a user, and CONTRIBUTING.md
// gives contributors the same.
TEST(Readme, TestCommandIsTheOneCiRuns) {
    const std::string readme = first_command("README.md", "## Test it");
    const std::vector<std::string> ci = lines_of(slurp(std::string(SOURCE_DIR) + "/.ci/run"));
    EXPECT_NE(std::find(ci.begin(), ci.end(), readme), ci.end()) << ".ci/run does not run " << readme;
    EXPECT_EQ(first_command("CONTRIBUTING.md", "## Build and test"), readme);
}

// A document's text, every run of spaces and line ends as one space.
std::string flat(const std::string& path) {
    return std::regex_replace(slurp(std::string(SOURCE_DIR) + "/" + path), std::regex("[ \n]+"), " ");
}

// The cells of a table row "| a | b |", trimmed.
std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::istringstream in(row.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) {
        const auto first = cell.find_first_not_of(' ');
        const auto last = cell.find_last_not_of(' ');
        out.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return out;
}

// The rows of the document's table whose header row begins with the given
// text, after the header and its rule.
std::vector<std::vector<std::string>> table(const std::string& path, const std::string& header) {
    const std::vector<std::string> lines = lines_of(slurp(std::string(SOURCE_DIR) + "/" + path));
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].compare(0, header.size(), header) != 0) continue;
        for (std::size_t j = i + 2; j < lines.size() && lines[j].compare(0, 1, "|") == 0; ++j) {
            rows.push_back(cells(lines[j]));
        }
        break;
    }
    return rows;
}

// The `quoted` texts of a cell.
std::vector<std::string> quoted(const std::string& cell) {
    std::vector<std::string> out;
    const std::regex code("`([^`]*)`");
    for (std::sregex_iterator m(cell.begin(), cell.end(), code), end; m != end; ++m) out.push_back((*m)[1].str());
    return out;
}

// The first `quoted` text of a cell.
std::string first_code(const std::string& cell) {
    const std::vector<std::string> all = quoted(cell);
    return all.empty() ? "(none)" : all[0];
}

// A worker's rule as a document gives it: no threshold when all of the
// amount is taxed, and the rate as a decimal fraction.
struct Rule {
    std::string worker;
    std::string label;  // õ as the byte 0xF5; empty where the document gives none
    bool threshold = false;
    std::int64_t above = 0;
    std::string rate;
};

// The tax lines that the rule gives, computed here in exact integers.
std::string lines_by_rule(const Rule& r, const std::vector<std::int32_t>& amounts) {
    std::smatch m;
    if (!std::regex_match(r.rate, m, std::regex("0\\.([0-9]+)"))) return "a rate that is not 0.<digits>: " + r.rate;
    const std::string digits = m[1].str();
    const std::int64_t numerator = std::stoll(digits);
    std::int64_t denominator = 1;
    for (std::size_t i = 0; i < digits.size(); ++i) denominator *= 10;
    std::string out;
    for (const std::int32_t p : amounts) {
        std::int64_t taxed = p;
        if (r.threshold) taxed = p > r.above ? p - r.above : 0;
        out += os::line(r.label + std::to_string(p) + " maks=" + std::to_string(taxed * numerator / denominator));
    }
    return out;
}

// The workers that a rules table names, each once and in any order, must be
// those of the program.
void expect_every_worker_once(std::vector<std::string> named, const std::string& where) {
    const std::vector<std::string> all = worker_names();
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, all) << where << " does not give the rule of each worker once";
}

// Amounts for a rule: zero, negatives, the ends of the 32-bit range, and,
// for a threshold, every amount from 10 below it to 20 above it.
std::vector<std::int32_t> amounts(const Rule& r) {
    std::vector<std::int32_t> a{std::numeric_limits<std::int32_t>::min(),
                                -1000,
                                -100,
                                -25,
                                -7,
                                -6,
                                -1,
                                0,
                                1,
                                6,
                                7,
                                25,
                                100,
                                110,
                                200,
                                250,
                                1000,
                                std::numeric_limits<std::int32_t>::max()};
    if (r.threshold) {
        for (std::int64_t p = r.above - 10; p <= r.above + 20; ++p) a.push_back(static_cast<std::int32_t>(p));
    }
    return a;
}

// The rules table of the README: worker, label, taxed part, rate.
TEST(Readme, RulesAreTheWorkersOwn) {
    const auto rows = table("README.md", "| Worker ");
    std::vector<std::string> named;
    for (const auto& row : rows) {
        ASSERT_GE(row.size(), 4U);
        Rule r;
        r.worker = first_code(row[0]);
        named.push_back(r.worker);
        r.label = latin1_of(first_code(row[1]), Spelling::Utf8);
        std::smatch m;
        if (std::regex_search(row[2], m, std::regex("^`p - ([0-9]+)` when `p > ([0-9]+)`, else 0$")) && m[1] == m[2]) {
            r.threshold = true;
            r.above = std::stoll(m[1].str());
        } else if (row[2].compare(0, 10, "all of `p`") != 0) {
            ADD_FAILURE() << r.worker << ": a taxed part that reads neither way: " << row[2];
        }
        r.rate = row[3];
        EXPECT_EQ(lines_by_program(r.worker, amounts(r)), lines_by_rule(r, amounts(r)))
            << "the README's rule of " << r.worker;
    }
    expect_every_worker_once(named, "README.md's rules table");
}

// The manual page's list of the categories: "taxed at R on the part of the
// amount above T" or "on the whole amount".
TEST(ManualPage, RulesAreTheWorkersOwn) {
    const std::string page = flat("doc/tulumaks.1.in");
    const std::regex rule(
        "\\.BR ([^ ]+) \"[^\"]*\" taxed at ([0-9.]+) on the (part of the amount above ([0-9]+)|whole amount)");
    std::vector<std::string> named;
    for (std::sregex_iterator m(page.begin(), page.end(), rule), end; m != end; ++m) {
        Rule r;
        r.label = latin1_of((*m)[1].str(), Spelling::Groff) + " ";
        r.worker = spelt(latin1_of((*m)[1].str(), Spelling::Groff), Spelling::Ascii);  // the class is named so
        named.push_back(r.worker);
        r.threshold = (*m)[4].matched;
        if (r.threshold) r.above = std::stoll((*m)[4].str());
        r.rate = (*m)[2].str();
        EXPECT_EQ(lines_by_program(r.worker, amounts(r)), lines_by_rule(r, amounts(r)))
            << "the manual page's rule of " << r.worker;
    }
    expect_every_worker_once(named, "doc/tulumaks.1.in");
}

// The bytes of the foreign worker's label, as the README and the manual page
// spell them ("the label is the bytes 56 F5 ..."), are those that the
// worker writes before the amount.
TEST(Documents, SpellTheForeignLabelsBytes) {
    const std::string line = lines_by_program("Vooras", {0});
    const std::string label = line.substr(0, line.find("0 maks="));
    std::string bytes;
    for (const char c : label) {
        static const char digits[] = "0123456789ABCDEF";
        const auto b = static_cast<unsigned char>(c);
        if (!bytes.empty()) bytes += ' ';
        bytes += digits[b >> 4];
        bytes += digits[b & 0xF];
    }
    for (const char* path : {"README.md", "doc/tulumaks.1.in"}) {
        const std::string text = flat(path);
        const std::regex spelt("the label is the bytes `?([0-9A-F]{2}( [0-9A-F]{2})*)");
        int found = 0;
        for (std::sregex_iterator m(text.begin(), text.end(), spelt), end; m != end; ++m, ++found) {
            EXPECT_EQ((*m)[1].str(), bytes) << path;
        }
        EXPECT_GT(found, 0) << path << " does not spell the label's bytes";
    }
}

// Every byte beyond ASCII that the program writes (a Latin-1 letter of a
// label) is named, as 0xF5 is, by each document that tells a user how the
// output's letters reach a terminal: a label with another letter must be
// explained there too.
TEST(Documents, NameEveryByteBeyondAsciiThatTheProgramWrites) {
    std::string named;
    for (const char c : golden()) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) continue;
        static const char digits[] = "0123456789ABCDEF";
        const std::string hex = std::string("0x") + digits[b >> 4] + digits[b & 0xF];
        if (named.find(hex) != std::string::npos) continue;
        named += hex + ' ';
        for (const char* path : {"README.md", "doc/tulumaks.1.in", "doc/README-windows.txt.in"}) {
            EXPECT_NE(flat(path).find(hex), std::string::npos)
                << path << " does not say how the byte " << hex << " that the program writes reaches a terminal";
        }
    }
    EXPECT_FALSE(named.empty()) << "the golden output has no byte beyond ASCII to look for";
}

// A count as the documents write it.
std::string in_words(std::size_t n) {
    const std::vector<std::string> words{
        "no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve"};
    return n < words.size() ? words[n] : std::to_string(n);
}

// What the prose counts, in words, is what the program has: its workers, its
// lines, and the amounts that each worker is asked for.
TEST(Documents, CountTheWorkersAndTheLines) {
    const std::size_t lines = lines_of(golden()).size();
    const std::size_t count = worker_names().size();
    const std::size_t each = lines % count == 0 ? lines / count : 0;
    struct Count {
        const char* path;
        const char* pattern;  // group 1 is the count, in words
        std::size_t value;
    };
    const Count counts[] = {
        {"README.md", "income tax for ([a-z]+) categories of worker", count},
        {"README.md", "prints the same ([a-z]+) lines", lines},
        {"doc/tulumaks.1.in", "income tax of ([a-z]+) categories of worker", count},
        {"doc/tulumaks.1.in", "The ([a-z]+) categories are:", count},
        {"doc/tulumaks.1.in", "The ([a-z]+) lines were written", lines},
        {"doc/tulumaks.1.in", "on ([a-z]+) fixed amounts each", each},
        {"doc/README-windows.txt.in", "on ([a-z]+) fixed amounts each", each},
        {"CMakeLists.txt", "Income tax of ([a-z]+) categories of worker", count},
        {"main.cpp", "income tax of ([a-z]+) categories of worker", count},
    };
    for (const Count& c : counts) {
        const std::string text = flat(c.path);
        const std::regex pattern(c.pattern);
        int found = 0;
        for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m, ++found) {
            EXPECT_EQ((*m)[1].str(), in_words(c.value)) << c.path << ": " << (*m)[0].str();
        }
        EXPECT_GT(found, 0) << c.path << " no longer says '" << c.pattern << "'";
    }
}

// The workers' names in English, as the prose lists them ("a resident, a
// foreign worker and an ally"), are those that the manual page gives each
// worker in its list of the categories, in that order; its rules are held
// to the workers (ManualPage.RulesAreTheWorkersOwn).
TEST(Documents, NameTheWorkersAsTheManualPageDoes) {
    const std::vector<std::string> lines = lines_of(slurp(std::string(SOURCE_DIR) + "/doc/tulumaks.1.in"));
    std::vector<std::string> names;
    const std::regex category("\\.BR [^ ]+ \" \\(([a-z ]+)\\)\"");
    std::smatch m;
    for (const std::string& line : lines) {
        if (std::regex_match(line, m, category)) names.push_back(m[1].str());
    }
    EXPECT_EQ(names.size(), worker_names().size()) << "the manual page does not name each worker in its list";
    for (const char* path : {"doc/tulumaks.1.in", "doc/README-windows.txt.in", "cmake/Packaging.cmake"}) {
        const std::string text = flat(path);
        ASSERT_TRUE(std::regex_search(text, m, std::regex("computes the income tax of ([a-z ,]+) on ")))
            << path << " no longer names the workers";
        std::vector<std::string> listed;
        const std::string list = std::regex_replace(m[1].str(), std::regex(",? and "), ", ");
        const std::regex item("(^|, )an? ([a-z ]+?)(?=, |$)");
        for (std::sregex_iterator i(list.begin(), list.end(), item), end; i != end; ++i)
            listed.push_back((*i)[2].str());
        EXPECT_EQ(listed, names) << path << ": " << m[0].str();
    }
}

// The promised failed writes, a line each: "<standard output> | <Linux's
// text> | <Windows' text>".
std::vector<std::string> promised_failures() {
    std::vector<std::string> promised;
    for (const WriteFailure& f : kWriteFailures) {
        promised.push_back(std::string(f.destination) + " | " + f.on_linux + " | " + f.on_windows);
    }
    return promised;
}

// The README's table of failed writes: each standard output, and the text
// on Linux and on Windows.
TEST(Readme, FailuresAreThePromisedOnes) {
    std::vector<std::string> shown;
    for (const auto& row : table("README.md", "| Standard output ")) {
        shown.push_back(row.at(0) + " | " + first_code(row.at(1)) + " | " + first_code(row.at(2)));
    }
    EXPECT_EQ(shown, promised_failures());
}

// The manual page's list of them: the standard output, then
// "Linux: <text>[, when ...]; Windows: <text>."
TEST(ManualPage, FailuresAreThePromisedOnes) {
    const std::vector<std::string> lines = lines_of(slurp(std::string(SOURCE_DIR) + "/doc/tulumaks.1.in"));
    const std::regex texts("^Linux: ([^,;]+)(, [^;]*)?; Windows: ([^,;.]+)\\.$");
    std::vector<std::string> shown;
    for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
        std::smatch m;
        if (lines[i] == ".TP" && std::regex_match(lines[i + 2], m, texts)) {
            shown.push_back(lines[i + 1] + " | " + m[1].str() + " | " + m[3].str());
        }
    }
    EXPECT_EQ(shown, promised_failures());
}

// What each document claims of the exit statuses and of a failure: every
// match of the claim's pattern gives the promised value, and there is one.
struct Claim {
    const char* name;
    const char* path;
    const char* pattern;  // in the document's text with spaces and line ends flattened; group 1 is the value
    std::string value;
};
void PrintTo(const Claim& c, std::ostream* os) { *os << c.path << ": " << c.pattern; }

class Claims : public ::testing::TestWithParam<Claim> {};

TEST_P(Claims, AreThePromisedOnes) {
    const std::string text = flat(GetParam().path);
    const std::regex pattern(GetParam().pattern);
    int found = 0;
    for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m, ++found) {
        EXPECT_EQ((*m)[1].str(), GetParam().value) << "in " << (*m)[0].str();
    }
    EXPECT_GT(found, 0) << GetParam().path << " makes no claim that matches " << GetParam().pattern;
}

// LICENSE's copyright: "YEAR HOLDER".
std::string licence_copyright() {
    for (const std::string& line : lines_of(slurp(std::string(SOURCE_DIR) + "/LICENSE"))) {
        if (line.compare(0, 14, "Copyright (c) ") == 0) return line.substr(14);
    }
    return "(none in LICENSE)";
}

// Group 1 of the first match of the pattern in a file of the source.
std::string first_match(const std::string& path, const std::string& pattern) {
    const std::string text = slurp(std::string(SOURCE_DIR) + "/" + path);
    std::smatch m;
    return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : "(nothing in " + path + ")";
}

// The README's iconv command for seeing the label, as groff writes it.
std::string readme_iconv() {
    return std::regex_replace(
        first_match("README.md", "`\\./build/tulumaks \\| (iconv [^`]*)`"), std::regex("-"), "\\-");
}

// How many tests the test presets run at a time, in words.
std::string test_jobs() {
    const std::string jobs = first_match("CMakePresets.json", "\"execution\": \\{ \"jobs\": ([0-9]+)");
    return jobs.find_first_not_of("0123456789") == std::string::npos ? in_words(std::stoul(jobs)) : jobs;
}

const Claim kClaims[] = {
    {"ReadmeCopyright", "README.md", "Copyright \\(c\\) ([^.]+)\\.", licence_copyright()},
    {"ReadmeCMakeVersion",
     "README.md",
     "and CMake ([0-9.]+)",
     first_match("CMakeLists.txt", "cmake_minimum_required\\(VERSION ([0-9.]+)\\)")},
    {"ContributingJobs", "CONTRIBUTING.md", "runs every test with CTest, ([a-z]+) at a time", test_jobs()},
    {"ReadmeCompleted", "README.md", "exits with status ([0-9]+)", std::to_string(kExitCompleted)},
    {"ReadmeExitStatus", "README.md", "Exit status: ([0-9]+) for a run that completes", std::to_string(kExitCompleted)},
    {"ReadmeWriteError",
     "README.md",
     "cannot take the report, [^.]* exits with ([0-9]+)",
     std::to_string(kExitWriteError)},
    {"ReadmeAbort", "README.md", "on Windows with exit code ([0-9]+)", std::to_string(kWindowsAbortCode)},
    {"ReadmeBareMessage", "README.md", "the line is the bare `([^`]*)`", kBareWriteError},
    {"ManualPageBareMessage",
     "doc/tulumaks.1.in",
     "the line is the bare \\\\\\(lq([^\\\\]*)\\\\\\(rq",
     kBareWriteError},
    {"ManualPageIconv", "doc/tulumaks.1.in", "\\.B \"tulumaks \\| (iconv [^\"]*)\"", readme_iconv()},
    {"ManualPageCompleted",
     "doc/tulumaks.1.in",
     "\\.B ([0-9]+) The [a-z]+ lines were written",
     std::to_string(kExitCompleted)},
    {"ManualPageWriteError",
     "doc/tulumaks.1.in",
     "\\.B ([0-9]+) Standard output could not take them",
     std::to_string(kExitWriteError)},
    {"ManualPageExample",
     "doc/tulumaks.1.in",
     "tulumaks: write error: ([^\\\\]+)\\\\\\(rq",
     kWriteFailures[0].on_linux},
    {"WindowsReadmeWriteError",
     "doc/README-windows.txt.in",
     "names the failure on standard error and exits with ([0-9]+)",
     std::to_string(kExitWriteError)},
    {"WindowsReadmeExample",
     "doc/README-windows.txt.in",
     "\"tulumaks: write error: ([^\"]+)\" for a pipe with no reader",
     kWriteFailures[2].on_windows},
};
INSTANTIATE_TEST_SUITE_P(Documents, Claims, ::testing::ValuesIn(kClaims), by_name<Claim>);

// The files of the source by their path from it, and their text; .git and
// build trees (a folder with a CMakeCache.txt) left out.
std::map<std::string, std::string> source_files() {
    namespace fs = std::filesystem;
    const fs::path root = fs::u8path(SOURCE_DIR);
    std::map<std::string, std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && (it->path().filename() == ".git" || fs::exists(it->path() / "CMakeCache.txt"))) {
            it.disable_recursion_pending();
        } else if (it->is_regular_file()) {
            files[it->path().lexically_relative(root).generic_u8string()] = slurp(it->path().u8string());
        }
    }
    return files;
}

// CONTRIBUTING.md's table of what the tests read from their environment:
// each file of the tree that a row names as setting or reading its
// variables has each of them, and every row names one; and every file of
// the tree that reads a variable (in CMake $ENV{...}, in C++ getenv("..."),
// in a shell script ${...-} or ${...:-} of a variable that the script does
// not set itself) is named as reading it.
TEST(Contributing, EnvironmentTableIsTheTreesOwn) {
    const auto rows = table("CONTRIBUTING.md", "| Variable ");
    ASSERT_FALSE(rows.empty()) << "CONTRIBUTING.md has no table of the environment";
    const auto files = source_files();
    const std::regex variable("[A-Z_][A-Z0-9_]*");
    std::map<std::string, std::vector<std::string>> readers;  // by variable, the files said to read it
    for (const auto& row : rows) {
        ASSERT_GE(row.size(), 3U) << row.at(0);
        std::vector<std::string> variables;
        for (const std::string& v : quoted(row[0])) {
            if (std::regex_match(v, variable)) variables.push_back(v);
        }
        EXPECT_FALSE(variables.empty()) << "a row names no variable: " << row[0];
        int named = 0;
        for (const std::size_t column : {1U, 2U}) {
            for (const std::string& name : quoted(row[column])) {
                // the file of that path, else those of that name
                const bool path_named = files.count(name) != 0;
                for (const auto& file : files) {
                    const std::string& path = file.first;
                    const std::string below = "/" + name;
                    if (path_named ? path != name
                                   : path.size() < below.size() ||
                                         path.compare(path.size() - below.size(), below.size(), below) != 0) {
                        continue;
                    }
                    ++named;
                    for (const std::string& v : variables) {
                        EXPECT_NE(file.second.find(v), std::string::npos)
                            << "the table says that " << path << " sets or reads " << v << ", which it does not have";
                        if (column == 2) readers[v].push_back(path);
                    }
                }
            }
        }
        EXPECT_GT(named, 0) << "the row of " << row[0] << " names no file of the tree that sets or reads it";
        for (const std::string& v : variables) readers[v];
    }
    const std::regex reads[] = {std::regex("\\$ENV\\{([A-Za-z_][A-Za-z0-9_]*)\\}"),
                                std::regex("getenv\\(\"([A-Za-z_][A-Za-z0-9_]*)\"\\)"),
                                std::regex("\\$\\{([A-Z_][A-Z0-9_]*):?-")};
    int found = 0;
    for (const auto& file : files) {
        const std::string& text = file.second;
        const std::string first_line = text.substr(0, text.find('\n'));
        const bool script = first_line.compare(0, 2, "#!") == 0 && first_line.find("sh") != std::string::npos;
        for (std::size_t r = 0; r < 3; ++r) {
            if (r == 2 && !script) continue;
            for (std::sregex_iterator m(text.begin(), text.end(), reads[r]), end; m != end; ++m) {
                const std::string v = (*m)[1].str();
                if (r == 2 && std::regex_search(text, std::regex("(^|[^A-Za-z0-9_])" + v + "="))) continue;
                ++found;
                const auto row = readers.find(v);
                if (row == readers.end()) {
                    ADD_FAILURE() << file.first << " reads " << v
                                  << " from the environment, which the table does not list";
                } else if (std::find(row->second.begin(), row->second.end(), file.first) == row->second.end()) {
                    ADD_FAILURE() << file.first << " reads " << v << ", but the table does not say so";
                }
            }
        }
    }
    EXPECT_GT(found, 0) << "no file of the tree reads a variable of the environment";
}

// What CONTRIBUTING.md's example shows a worker printing through the
// interface is what it prints.
TEST(Contributing, ExampleLineIsTheWorkersOwn) {
    std::smatch m;
    const std::string text = flat("CONTRIBUTING.md");
    ASSERT_TRUE(std::regex_search(text,
                                  m,
                                  std::regex("```cpp ([A-Z][A-Za-z]*) r; [^\"]*Tootaja& w = r; "
                                             "w\\.selvindu\\(([0-9]+)\\); // prints \"([^\"]*)\"")))
        << "CONTRIBUTING.md no longer shows a worker called through the interface";
    EXPECT_EQ(lines_by_program(m[1].str(), {std::stoi(m[2].str())}), os::line(m[3].str()));
}

// What CONTRIBUTING.md says main.cpp holds, in its order: the interface,
// then the workers, each a class deriving from it, then main.
TEST(Contributing, LayoutIsMainCpps) {
    std::smatch m;
    const std::string text = flat("CONTRIBUTING.md");
    ASSERT_TRUE(std::regex_search(text,
                                  m,
                                  std::regex("`main.cpp`: the whole program: the interface `([A-Za-z_]+)`, then the "
                                             "workers, each a class deriving from it, then `main`")))
        << "CONTRIBUTING.md no longer says what main.cpp holds";
    const std::string interface = m[1].str();
    std::vector<std::string> classes;
    std::vector<std::string> workers_defined;
    bool main_last = false;
    for (const std::string& line : lines_of(slurp(std::string(SOURCE_DIR) + "/main.cpp"))) {
        if (std::regex_match(line, m, std::regex("class ([A-Za-z_][A-Za-z0-9_]*)( : public ([A-Za-z_]+))? \\{"))) {
            classes.push_back(m[1].str());
            if (m[3].str() == interface) workers_defined.push_back(m[1].str());
            main_last = false;
        } else if (line.compare(0, 10, "int main()") == 0) {
            main_last = true;
        }
    }
    ASSERT_FALSE(classes.empty()) << "main.cpp defines no class";
    EXPECT_EQ(classes[0], interface);
    EXPECT_EQ(workers_defined, std::vector<std::string>(classes.begin() + 1, classes.end()))
        << "main.cpp has a class after " << interface << " that does not derive from it";
    std::sort(workers_defined.begin(), workers_defined.end());
    EXPECT_EQ(workers_defined, worker_names())
        << "the workers of main.cpp are not those that tests/suite/workers.cpp lists";
    EXPECT_TRUE(main_last) << "main.cpp does not define main after its classes";
}
}  // namespace
