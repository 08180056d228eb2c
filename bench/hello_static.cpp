// hello-static: prints one line and ends; the start-up baseline of bench/run.
#include <cstdio>

int main() {
  std::puts("hello, world");
  return 0;
}
