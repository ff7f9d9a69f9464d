#include "textio/line_end_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// The forms of the search that counts TABs.
struct CountingForm {
  const char* name;
  const char* (*find)(const char*, const char*, std::uint64_t&);
};

std::vector<CountingForm> CountingForms() {
  std::vector<CountingForm> forms = {{"chosen", FindLineEndByteCountingTabs},
                                     {"portable", FindLineEndByteCountingTabsPortable}};
#if defined(__SSE2__)
  forms.push_back({"SSE2", FindLineEndByteCountingTabsSse2});
#endif
#if defined(__x86_64__)
  if (ProcessorHasAvx2()) forms.push_back({"AVX2", FindLineEndByteCountingTabsAvx2});
#endif
#if defined(__aarch64__)
  forms.push_back({"NEON", FindLineEndByteCountingTabsNeon});
#endif
  return forms;
}

std::uint64_t TabsIn(const char* from, const char* end) {
  return static_cast<std::uint64_t>(std::count(from, end, '\t'));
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

TEST(FindLineEndByteCountingTabs, FindsWhatTheSearchFindsAndCountsTheTabsBefore) {
  // As above, with TABs at every place of a block among the neighbours:
  // the place found is the search's, the count that of the TABs before it,
  // added to what the count held.
  const std::string neighbours = "\t\x0b\x0c\x0e\x19\x1b\x8a\x8d\x9a\xff\x89 a\t\t";
  std::string bytes(150, 'x');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = neighbours[i % neighbours.size()];
  for (const CountingForm& form : CountingForms()) {
    for (char stop : {'\r', '\n', '\x1a'}) {
      for (std::size_t length = 0; length <= 140; ++length) {
        for (std::size_t start = 0; start <= 5 && start <= length; ++start) {
          const char* from = bytes.data() + start;
          const char* end = bytes.data() + length;
          std::uint64_t tabs = 3;
          EXPECT_EQ(form.find(from, end, tabs), end) << form.name << " none, length " << length;
          EXPECT_EQ(tabs, 3 + TabsIn(from, end)) << form.name << " none, length " << length;
          for (std::size_t at = start; at < length; at += 3) {
            std::string with = bytes;
            with[at] = stop;
            if (at + 1 < length) with[at + 1] = '\n';  // a later one does not count
            const char* base = with.data();
            tabs = 0;
            EXPECT_EQ(form.find(base + start, base + length, tabs), base + at)
                << form.name << " byte " << int{stop} << " at " << at << " of " << length;
            EXPECT_EQ(tabs, TabsIn(base + start, base + at))
                << form.name << " byte " << int{stop} << " at " << at << " of " << length;
          }
        }
      }
    }
  }
}

TEST(FindLineEndByteCountingTabs, CountsLinesOfMoreTabsThanAByteCounterHolds) {
  // Lines of TABs alone and of TABs among other bytes, far longer than 255
  // rounds of a block, ended or cut at every place of a block around the
  // length: no count is lost where the counters of each lane are summed.
  for (const std::string& cell : {std::string("\t"), std::string("\tab"), std::string("x\t\t")}) {
    std::string line;
    while (line.size() < 70000) line += cell;
    for (std::size_t length = 69900; length < 69970; ++length) {
      for (bool ended : {false, true}) {
        std::string bytes = line.substr(0, length) + (ended ? "\r\n" : "");
        const char* end = bytes.data() + bytes.size();
        for (const CountingForm& form : CountingForms()) {
          std::uint64_t tabs = 0;
          EXPECT_EQ(form.find(bytes.data(), end, tabs), bytes.data() + length) << form.name;
          EXPECT_EQ(tabs, TabsIn(bytes.data(), bytes.data() + length))
              << form.name << ", " << length << " bytes";
        }
      }
    }
  }
}
