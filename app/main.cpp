#include <cstdio>

int main() {
    std::puts("tenfold " TENFOLD_VERSION);
    return 0;
}
