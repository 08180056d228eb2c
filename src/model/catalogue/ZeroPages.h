// Zeroed memory for the large columns of the catalogue and the plot list,
// taken from the system as zero pages that cost nothing until written.
#pragma once

#include <cstddef>

namespace korvelin::detail {

// `bytes` of zero bytes, page-aligned; nullptr when the memory cannot be
// had. The blocks are carved out of a few large mappings (on Linux;
// elsewhere each is a calloc), so that the dozen columns a program starts
// with cost it one system call, not one each.
void* TakeZeroPages(std::size_t bytes);
// Gives back a block of TakeZeroPages(bytes).
void GiveBackZeroPages(void* block, std::size_t bytes);

}  // namespace korvelin::detail
