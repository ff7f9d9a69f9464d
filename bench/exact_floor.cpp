// The physical limit of an extraction: in one process, exactly the system
// calls the job needs and nothing else. Every input is opened and read to its
// end in 64 KiB blocks, then the output is created and SIZE bytes are written
// in 256-byte blocks, as the program writes them. The bytes written do not
// matter for the cost, so they are not computed.
//
//   exact_floor SIZE OUTPUT INPUT...
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/file.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: exact_floor SIZE OUTPUT INPUT...\n");
    return 2;
  }
  std::size_t size = std::strtoull(argv[1], nullptr, 10);
  std::vector<char> block(64 * 1024);
  for (int i = 3; i < argc; ++i) {
    platform::File input;
    if (input.OpenForReading(argv[i]) != 0) return 1;
    for (std::size_t got = 1; got > 0;) {
      if (input.Read(block.data(), block.size(), got) != 0) return 1;
    }
    if (input.Close() != 0) return 1;
  }
  platform::File output;
  if (output.CreateNew(argv[2]) != 0) return 1;
  for (std::size_t at = 0; at < size; at += 256) {
    if (output.Write(block.data(), size - at < 256 ? size - at : 256) != 0) return 1;
  }
  return output.Close() != 0 ? 1 : 0;
}
