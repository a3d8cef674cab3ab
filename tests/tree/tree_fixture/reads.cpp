/*
 * Reads an environment variable into a constant during static initialisation.
 */
#include <cstdlib>

// Null when the variable is unset.
const char* const unsaid = std::getenv("UNSAID_CPP");
