// Sends a file descriptor (1 or 2) to a fresh temporary file for the life of
// the object.
//
// bytes() reads the file by name, through a descriptor of its own, and never
// flushes a stream, so it shows only what the code under test itself handed
// to the system.
#pragma once

#include "os.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

inline std::string slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

class Capture {
public:
    explicit Capture(int fd) : fd_(fd) {
        static int count = 0;
        path_ = ::testing::TempDir() + "tulumaks_capture_" + std::to_string(os::pid()) + "_" + std::to_string(++count);
        std::fflush(nullptr);
        std::cout.clear();
        std::cerr.clear();
        const int file = os::open(path_, true);
        saved_ = os::dup(fd_);
        if (file < 0 || saved_ < 0 || os::dup2(file, fd_) < 0) {
            throw std::runtime_error("cannot redirect descriptor " + std::to_string(fd_) + " to " + path_);
        }
        os::close(file);
    }
    ~Capture() {
        std::fflush(nullptr);
        os::dup2(saved_, fd_);
        os::close(saved_);
        std::remove(path_.c_str());
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::string bytes() const { return slurp(path_); }

private:
    int fd_;
    int saved_ = -1;
    std::string path_;
};
