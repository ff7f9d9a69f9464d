#include "textio/text.h"

namespace {

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

int CompareText(std::string_view left, std::string_view right) {
  // std::string_view compares through char_traits<char>, which orders bytes
  // as unsigned char.
  return left.compare(right);
}
