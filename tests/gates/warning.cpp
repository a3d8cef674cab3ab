// For the strict gate: a file with one warning of each kind that the
// project's warnings promise, one kind a probe (WARNING_PROBE_<kind>), each
// free of every other warning, so that a build that refuses them all shows
// that each warning is on and stops it.
#if defined(WARNING_PROBE_wall)
int main() {
    int unused = 0;  // -Wall: an unused variable
    return 0;
}
#elif defined(WARNING_PROBE_wextra)
static int f(int unused) {  // -Wextra: an unused parameter
    return 0;
}
int main() { return f(1); }
#elif defined(WARNING_PROBE_wpedantic)
struct S {
    int n;
    int tail[0];  // -Wpedantic: an array of no elements
};
int main() {
    S s{};
    return s.n;
}
#elif defined(WARNING_PROBE_wshadow)
int x = 1;
int main() {
    int x = 2;  // -Wshadow: hides the global
    return x;
}
#elif defined(WARNING_PROBE_wconversion)
int main(int argc, char**) {
    short s = argc * 2;  // -Wconversion: int to short
    return s;
}
#elif defined(WARNING_PROBE_wsign_conversion)
int main(int argc, char**) {
    unsigned u = argc;  // -Wsign-conversion: int to unsigned
    return static_cast<int>(u);
}
#elif defined(WARNING_PROBE_wold_style_cast)
int main(int argc, char**) {
    return (int)(argc * 2L);  // -Wold-style-cast
}
#else
#error "no probe chosen"
#endif
