// The program's workers, for the checks that do not compile the program in
// themselves (docs_test): workers.cpp includes it, so that a change to
// main.cpp recompiles that file alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The workers' class names, in their order as names: the one list of them.
std::vector<std::string> worker_names();

// The lines that the worker named writes for the amounts, each flushed, as
// the program writes them ("no worker named X" for a name that is none).
std::string lines_by_program(const std::string& worker, const std::vector<std::int32_t>& amounts);
