// What the suite's cases see of the program, whose classes workers.cpp
// compiles apart from them: touching main.cpp recompiles that file alone of
// the suite's sources.
#pragma once

#include <cstdint>
#include <string>

class Tootaja;  // main.cpp

// The program's entry function, renamed (program.h).
int tulumaks_main();

// The program's worker of the class named, one object a class; nullptr for
// a class that the program does not have.
Tootaja* worker_named(const std::string& name);

// Asks the worker for the tax on p through the interface, as main does.
void ask(Tootaja& w, std::int32_t p);

// A worker that writes its line as the workers do, piece by piece, and never
// flushes: the capture's known-bad input.
Tootaja& never_flushes();
