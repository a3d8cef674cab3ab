// For the sanitizer gate: two deliberate faults, which a sanitized build
// reports. "heap" reads past the end of an allocation; "overflow" makes a
// signed addition overflow. The operands come from the command line, so that
// the compiler cannot see the fault.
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
        return read;
    }
    return std::numeric_limits<int>::max() - 1 + n > 0 ? 0 : 1;
}
