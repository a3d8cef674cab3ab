// For the strict gate: a file with one warning, which a strict build refuses.
int main() {
    int unused = 0;
    return 0;
}
