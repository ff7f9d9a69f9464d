#include "textio/line_end_search.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Form {
  const char* name;
  const char* (*find)(const char*, const char*);
};

std::vector<Form> Forms() {
  std::vector<Form> forms = {{"chosen", FindLineEndByte}, {"portable", FindLineEndBytePortable}};
#if defined(__SSE2__)
  forms.push_back({"SSE2", FindLineEndByteSse2});
#endif
#if defined(__x86_64__)
  if (ProcessorHasAvx2()) forms.push_back({"AVX2", FindLineEndByteAvx2});
  if (ProcessorHasAvx512Bw()) {
    forms.push_back({"AVX-512BW", FindLineEndByteAvx512});
  } else {
    std::cout << "note: this processor has no AVX-512BW; its search is not run here\n";
  }
#endif
  return forms;
}

}  // namespace

TEST(FindLineEndByte, FindsTheFirstCrLfOr26AtEveryPlace) {
  // Every length up to past two spans of the widest form, the byte at every place and
  // every start, among bytes next to the three (TAB, 11, 12, 14, 25, 27) and
  // bytes with the high bit set: only the first of CR, LF and 26 counts.
  const std::string neighbours = "\t\x0b\x0c\x0e\x19\x1b\x8a\x8d\x9a\xff a";
  std::string bytes(150, 'x');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = neighbours[i % neighbours.size()];
  for (const Form& form : Forms()) {
    for (char stop : {'\r', '\n', '\x1a'}) {
      for (std::size_t length = 0; length <= 140; ++length) {
        for (std::size_t start = 0; start <= 5 && start <= length; ++start) {
          const char* from = bytes.data() + start;
          const char* end = bytes.data() + length;
          EXPECT_EQ(form.find(from, end), end) << form.name << " none, length " << length;
          for (std::size_t at = start; at < length; ++at) {
            std::string with = bytes;
            with[at] = stop;
            if (at + 1 < length) with[at + 1] = '\n';  // a later one does not count
            const char* base = with.data();
            EXPECT_EQ(form.find(base + start, base + length), base + at)
                << form.name << " byte " << int{stop} << " at " << at << " of " << length
                << " from " << start;
          }
        }
      }
    }
  }
}
