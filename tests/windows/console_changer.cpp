// For the console check's known-bad input: a program that leaves the
// console's output code page changed (to UTF-8), as tulumaks must not.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

int main() {
    ::SetConsoleOutputCP(::GetConsoleOutputCP() == CP_UTF8 ? 1252 : CP_UTF8);
    std::printf("changer maks=0\n");
    return 0;
}
