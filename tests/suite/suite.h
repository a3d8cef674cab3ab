// What the test programs share: a file's bytes, the golden output, read
// whole or by lines, and the names that a parameterized case is shown by.
#pragma once

#include "os.h"
#include "promises.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A file's bytes; a file that cannot be read fails the case, saying so.
inline std::string slurp(const std::string& path) {
    std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
    if (!file) ADD_FAILURE() << "cannot read " << path;
    return {std::istreambuf_iterator<char>(file), {}};
}

// The program's whole output, byte for byte, as its platform writes it. The
// file is made from the workers' rows by the documents' fixer; one that is
// not what they make (a worker changed, and the fixer not run) fails the
// first case that reads it, naming the fixer.
inline const std::string& golden() {
    static const std::string bytes = [] {
        const std::string file = slurp(GOLDEN_OUTPUT);
        std::string made;
        for (const Worker& w : kWorkers) {
            for (const Amount p : w.amounts) made += w.label + after_label(w, p) + os::eol;
        }
        if (file != made) {
            ADD_FAILURE() << GOLDEN_OUTPUT
                          << " is not the output that the workers' rows make: " TULUMAKS_FIXER " writes it anew";
        }
        return file;
    }();
    return bytes;
}

// The golden output's lines, each with its line end.
inline std::vector<std::string> golden_lines() {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end = 0; (end = golden().find(os::eol, at)) != std::string::npos; at = end + os::eol.size()) {
        lines.push_back(golden().substr(at, end + os::eol.size() - at));
    }
    if (at != golden().size()) ADD_FAILURE() << GOLDEN_OUTPUT << " does not end with a line end";
    return lines;
}

// A parameterized case is named, and printed when it fails, by the name of
// its row: a struct with a member `name`.
template <class Row>
std::string by_name(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}
