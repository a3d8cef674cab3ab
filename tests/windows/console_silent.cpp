// For the console check's known-bad input: a program that prints nothing,
// as one that never ran would show.
int main() { return 0; }
