// For the console check: prints the code pages of the console it runs in,
// output and input, as "code pages: output N, input N".
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

int main() {
    std::printf("code pages: output %u, input %u\n", ::GetConsoleOutputCP(), ::GetConsoleCP());
    return 0;
}
