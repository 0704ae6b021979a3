// The floor for the command line's figures: a C++ program that prints one
// line and ends.
#include <cstdio>

int main() {
  std::puts("x,y");
  return 0;
}
