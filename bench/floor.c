/* The floor for the benchmark: a static C program that makes the same
   write calls as tulumaks, a line each, and exits. Nothing can do this job
   for less. */
#include <unistd.h>

static void line(const char* s, size_t n) {
    if (write(STDOUT_FILENO, s, n) < 0) {
        _exit(1);
    }
}

int main(void) {
    static const char a[] = "Resident 250 maks=20\n";
    static const char b[] = "Resident 110 maks=0\n";
    static const char c[] = "V\xF5\xF5ras 200 maks=32\n";
    static const char d[] = "V\xF5\xF5ras 100 maks=16\n";
    static const char e[] = "Liitlane 200 maks=0\n";
    static const char f[] = "Liitlane 1000 maks=150\n";
    line(a, sizeof a - 1);
    line(b, sizeof b - 1);
    line(c, sizeof c - 1);
    line(d, sizeof d - 1);
    line(e, sizeof e - 1);
    line(f, sizeof f - 1);
    return 0;
}
