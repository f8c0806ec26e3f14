#include <cstdio>
int main() { std::puts("zembrolia"); return 0; }
