// Two ways to see what code under test hands to the system through a file
// descriptor: Capture, its bytes; WriteCapture, each of its writes.
//
// Capture sends a file descriptor (1 or 2) to a fresh temporary file for the
// life of the object.
//
// bytes() reads the file by name, through a descriptor of its own, and never
// flushes a stream, so it shows only what the code under test itself handed
// to the system.
//
// While descriptor 1 is captured, what std::cout is given waits in a buffer
// until the stream is flushed, as a C runtime buffers a redirected standard
// output (glibc and Windows' own do). Wine's C runtime hands every line end
// to the system at once, so without this a line that is never flushed would
// still reach the file there.
#pragma once

#include "os.h"

#include <gtest/gtest.h>

#include "suite.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

// Holds what it is given until it is flushed, then writes it to descriptor 1.
class HeldUntilFlushed : public std::streambuf {
protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) held_ += traits_type::to_char_type(c);
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        held_.append(s, static_cast<std::size_t>(n));
        return n;
    }
    int sync() override {
        const bool written = held_.empty() || os::write(1, held_.data(), static_cast<unsigned>(held_.size())) ==
                                                  static_cast<int>(held_.size());
        held_.clear();
        return written ? 0 : -1;
    }

private:
    std::string held_;
};

class Capture {
public:
    explicit Capture(int fd) : fd_(fd) {
        static int count = 0;
        path_ = ::testing::TempDir() + "tulumaks_capture_" + std::to_string(os::pid()) + "_" + std::to_string(++count);
        std::fflush(nullptr);
        std::cout.clear();
        std::cerr.clear();
        const int file = os::open_for_writing(path_);
        saved_ = os::dup(fd_);
        if (file < 0 || saved_ < 0 || os::dup2(file, fd_) < 0) {
            throw std::runtime_error("cannot redirect descriptor " + std::to_string(fd_) + " to " + path_);
        }
        os::close(file);
        if (fd_ == 1) {
            saved_buffer_ = std::cout.rdbuf(&held_);
        }
    }
    ~Capture() {
        if (saved_buffer_ != nullptr) {
            std::cout.rdbuf(saved_buffer_);
        }
        std::fflush(nullptr);
        os::dup2(saved_, fd_);
        os::close(saved_);
        os::remove(path_);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::string bytes() const { return slurp(path_); }

private:
    int fd_;
    int saved_ = -1;
    std::string path_;
    HeldUntilFlushed held_;
    std::streambuf* saved_buffer_ = nullptr;
};

// Sends a file descriptor (1 or 2) to a pipe that keeps the bounds of each
// write, for the life of the object. writes() ends the capture and returns
// what each write that reached the system gave, in order.
class WriteCapture {
public:
    explicit WriteCapture(int fd) : fd_(fd) {
        std::fflush(nullptr);
        int ends[2] = {-1, -1};
        saved_ = os::dup(fd_);
        if (!os::packet_pipe(ends) || saved_ < 0 || os::dup2(ends[1], fd_) < 0) {
            throw std::runtime_error("cannot redirect descriptor " + std::to_string(fd_) + " to a pipe");
        }
        os::close(ends[1]);
        reader_ = ends[0];
    }
    ~WriteCapture() { restore(); }
    WriteCapture(const WriteCapture&) = delete;
    WriteCapture& operator=(const WriteCapture&) = delete;

    std::vector<std::string> writes() {
        restore();  // the pipe's last writer closed: it holds every write there is
        std::vector<std::string> reads;
        if (reader_ >= 0) {
            if (!os::read_ready(reader_, reads)) {
                ADD_FAILURE() << "descriptor " << fd_ << "'s pipe is still open elsewhere: what is shown of its "
                              << "writes may lack some";
            }
            os::close(reader_);
        }
        reader_ = -1;
        return reads;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(nullptr);
        os::dup2(saved_, fd_);
        os::close(saved_);
        saved_ = -1;
    }
    int fd_;
    int saved_ = -1;
    int reader_ = -1;
};
