// What the documents show of the program's output is what it prints: the
// lines of the golden output, with õ as each document writes it.

#include "suite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Document {
    const char* name;
    const char* path;     // from the source folder
    const char* start;    // the line before the lines shown,
    const char* end;      // the line after them,
    const char* indent;   // which every line shown begins with
    const char* o_tilde;  // how the document writes õ
};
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
    for (std::string line : lines_of(golden())) {
        std::string written;
        for (const char c : line) {
            written += c == '\xF5' ? std::string(GetParam().o_tilde) : std::string(1, c);
        }
        expected.push_back(written);
    }
    EXPECT_EQ(shown(GetParam()), expected);
}

const Document kDocuments[] = {
    {"Readme", "README.md", "```text", "```", "", "\xC3\xB5"},  // UTF-8
    {"ManualPage", "doc/tulumaks.1.in", ".nf", ".fi", "", "\\(~o"},
    {"WindowsReadme", "doc/README-windows.txt.in", "", "", "    ", "o"},  // plain ASCII
};
INSTANTIATE_TEST_SUITE_P(Documents, Docs, ::testing::ValuesIn(kDocuments), by_name<Document>);

// CI runs the test command that the README gives a user.
TEST(Readme, TestCommandIsTheOneCiRuns) {
    // ## Test it, an empty line, then the command in a block of its own.
    std::vector<std::string> readme;
    const std::vector<std::string> lines = lines_of(slurp(std::string(SOURCE_DIR) + "/README.md"));
    for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
        if (lines[i] == "## Test it" && lines[i + 2] == "```sh") readme.push_back(lines[i + 3]);
    }
    ASSERT_EQ(readme.size(), 1U) << "README.md has no \"## Test it\" section that begins with a command";
    const std::vector<std::string> ci = lines_of(slurp(std::string(SOURCE_DIR) + "/.ci/run"));
    EXPECT_NE(std::find(ci.begin(), ci.end(), readme[0]), ci.end()) << ".ci/run does not run " << readme[0];
}

}  // namespace
