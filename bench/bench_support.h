#pragma once
// What the game benchmarks share: a data folder of their own and the heap they hold.

#include <malloc.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pikorin::bench {

// Bytes the program holds from malloc, small blocks and mapped ones alike.
inline double heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

// A data folder of its own, gone at the end.
struct TempFolder {
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pikorin-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string path;
};

}  // namespace pikorin::bench
