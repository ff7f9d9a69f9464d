// A PNG file of an RGB picture, written without a library: the rows go
// through deflate with the fixed Huffman codes and matches of the pixel
// before and the pixel above, which is what pictures of windows repeat.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// `rgb` holds `height` rows of `width` pixels, 3 bytes each, top row first.
std::string PngOf(const std::vector<std::uint8_t>& rgb, std::uint32_t width, std::uint32_t height);
