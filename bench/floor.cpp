/* The floor for the benchmark: a static program that makes the same write
   calls as tulumaks, a line each, with the C library alone, and exits.
   Nothing can do this job for less. Its lines are the program's, which the
   documents' generator writes here from the promises
   (tests/tree/documents.cpp). */
#include <unistd.h>

struct line {
    const char* s;
    size_t n;
};

/* begin generated lines */
static const struct line lines[] = {
    {"Resident 250 maks=20\n", 21},
    {"Resident 110 maks=0\n", 20},
    {"V\365\365ras 200 maks=32\n", 19},
    {"V\365\365ras 100 maks=16\n", 19},
    {"Liitlane 200 maks=0\n", 20},
    {"Liitlane 1000 maks=150\n", 23},
};
/* end generated lines */

int main(void) {
    for (size_t i = 0; i < sizeof lines / sizeof lines[0]; ++i) {
        if (write(STDOUT_FILENO, lines[i].s, lines[i].n) < 0) {
            _exit(1);
        }
    }
    return 0;
}
