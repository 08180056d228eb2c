/*
 * Prints the broken property to stderr, then aborts the process.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

namespace korvelin::fuzz {

void Broken(const char* what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

}  // namespace korvelin::fuzz
