// What the tree says of itself: CONTRIBUTING.md's table of what the tests
// read from their environment is the tree's, and main.cpp holds the program
// as the promises name its workers. What the documents show of the program
// is written by the documents' generator (documents.cpp).

#include "decimal.h"
#include "promises.h"
#include "suite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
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

// The files of the source by their path from it, and their text; .git, the
// build folder and build trees (a folder with a CMakeCache.txt) left out.
std::map<std::string, std::string> source_files() {
    namespace fs = std::filesystem;
    const fs::path root = fs::u8path(SOURCE_DIR);
    std::map<std::string, std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && (it->path().filename() == ".git" || it->path() == root / "build" ||
                                   fs::exists(it->path() / "CMakeCache.txt"))) {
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

// main.cpp holds, in this order, the interface, then the workers that the
// promises name, each a class deriving from it, then main.
TEST(MainCpp, HoldsTheInterfaceThenThePromisedWorkersThenMain) {
    std::smatch m;
    const std::string interface = "Tootaja";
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
    std::vector<std::string> promised;
    for (const Worker& w : kWorkers) promised.push_back(w.name);
    EXPECT_EQ(workers_defined, promised) << "the workers of main.cpp are not those that tests/suite/promises.h "
                                            "names, in the same order";
    EXPECT_TRUE(main_last) << "main.cpp does not define main after its classes";
}

// A worker is a class of main.cpp and a row of tests/suite/promises.h: one
// without the other is named, with the file that lacks it.
TEST(Workers, AreEachAClassOfMainCppAndARowOfThePromises) {
    std::smatch m;
    std::vector<std::string> classes;
    for (const std::string& line : lines_of(slurp(std::string(SOURCE_DIR) + "/main.cpp"))) {
        if (std::regex_match(line, m, std::regex("class ([A-Za-z_][A-Za-z0-9_]*) : public Tootaja \\{")))
            classes.push_back(m[1].str());
    }
    std::vector<std::string> rows;
    for (const Worker& w : kWorkers) rows.push_back(w.name);
    for (const std::string& c : classes) {
        EXPECT_NE(std::find(rows.begin(), rows.end(), c), rows.end())
            << "main.cpp has the worker " << c << ", and tests/suite/promises.h has no row for it";
    }
    for (const std::string& r : rows) {
        EXPECT_NE(std::find(classes.begin(), classes.end(), r), classes.end())
            << "tests/suite/promises.h has a row for " << r << ", and main.cpp has no class of that name";
    }
}
}  // namespace

// The documents write each rate of the promises as a decimal fraction, of
// whatever size.
TEST(Decimal, WritesRatesOfEverySize) {
    const std::pair<int, const char*> cases[] = {{0, "0"},
                                                 {1, "0.01"},
                                                 {5, "0.05"},
                                                 {10, "0.1"},
                                                 {16, "0.16"},
                                                 {20, "0.2"},
                                                 {30, "0.3"},
                                                 {99, "0.99"},
                                                 {100, "1"},
                                                 {105, "1.05"},
                                                 {250, "2.5"}};
    for (const auto& c : cases) EXPECT_EQ(decimal(c.first), c.second) << c.first << " hundredths";
}
