// The program is a single source file. Tests see its classes by including it,
// with its entry function renamed so that the test runner keeps its own main.
#pragma once

#define main tulumaks_main
#include "main.cpp"
#undef main

// The one worker of type W, seen through the interface alone.
template <class W>
Tootaja& the() {
    static W w;
    return w;
}
