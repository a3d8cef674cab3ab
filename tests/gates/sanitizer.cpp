// For the sanitizer gate: two deliberate faults, which a sanitized build
// reports and stops at. "heap" reads past the end of an allocation;
// "overflow" makes a signed addition overflow. The operands come from the
// command line, so that the compiler cannot see the fault. A build that is
// not instrumented goes on past the fault and says so, which shows that the
// probe ran.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const int n = std::atoi(argv[2]);
    if (std::strcmp(argv[1], "heap") == 0) {
        int* a = new int[2]{};
        const int read = a[n];
        delete[] a;
        std::printf("sanitizer_probe: heap ran past the fault (%d)\n", read);
    } else {
        const int sum = std::numeric_limits<int>::max() - 1 + n;
        std::printf("sanitizer_probe: overflow ran past the fault (%d)\n", sum);
    }
    return 0;
}
