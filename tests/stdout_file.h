// Sends file descriptor 1 to a fresh temporary file for the life of the object.
//
// bytes() reads the file through its own descriptor and never flushes stdout,
// so it shows only what the code under test itself handed to the system.
#pragma once

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

#include <unistd.h>

class StdoutFile {
public:
    StdoutFile() {
        std::fflush(stdout);
        std::cout.clear();
        saved_ = dup(STDOUT_FILENO);
        if (file_ == nullptr || saved_ < 0 || dup2(fileno(file_), STDOUT_FILENO) < 0) {
            throw std::runtime_error("cannot redirect stdout");
        }
    }
    ~StdoutFile() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        std::fclose(file_);
    }
    StdoutFile(const StdoutFile&) = delete;
    StdoutFile& operator=(const StdoutFile&) = delete;

    std::string bytes() const {
        std::string out;
        char buf[256];
        ssize_t n = 0;
        for (off_t at = 0; (n = pread(fileno(file_), buf, sizeof buf, at)) > 0; at += n) {
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }

private:
    std::FILE* file_ = std::tmpfile();
    int saved_ = -1;
};
