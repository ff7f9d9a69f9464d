/*
 * Turns RGB rows into the bytes of a PNG in memory. PngOf puts a filter byte before each row, has
 * Deflate compress the rows, and sets the result between a zlib header and a checksum. Deflate
 * chooses literals and matches, Symbol and Match turn them into codes, and one BitWriter passed by
 * reference packs the bits. Chunk appends each part to the same string, so the order of the calls
 * is the order in the file.
 */
#include "tests/form/png_writer.h"

#include <array>
#include <cstddef>

namespace {

std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
  // Filled on the first call. Entry n is what eight shift steps make of byte n, so the loop below
  // needs one lookup per byte.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    crc = table[(crc ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

void Put32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void Chunk(std::string& png, const char* type, const std::string& data) {
  Put32(png, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length field, so it starts here.
  std::size_t start = png.size();
  png += type;
  png += data;
  Put32(png, Crc32(png, start));
}

// Bits in the order deflate takes them: from the lowest bit of each byte.
class BitWriter {
 public:
  void Bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
  }
  // A Huffman code, whose bits go from its highest down.
  void Code(std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
  }
  // Fills the last byte up with zero bits. For empty data, 3 header bits and the 7 zero bits of
  // symbol 256 give the bytes 03 00. The state is not reset, so call it once, after the last bits.
  std::string Finish() {
    if (used_ > 0) out_ += static_cast<char>(current_);
    return out_;
  }

 private:
  void Bit(std::uint32_t bit) {
    current_ |= static_cast<std::uint8_t>(bit << used_);
    if (++used_ == 8) {
      out_ += static_cast<char>(current_);
      current_ = 0;
      used_ = 0;
    }
  }
  std::string out_;
  std::uint8_t current_ = 0;
  int used_ = 0;
};

void Symbol(BitWriter& bits, int symbol) {
  if (symbol < 144) {
    bits.Code(0x30 + static_cast<std::uint32_t>(symbol), 8);
  } else if (symbol < 256) {
    bits.Code(0x190 + static_cast<std::uint32_t>(symbol - 144), 9);
  } else if (symbol < 280) {
    bits.Code(static_cast<std::uint32_t>(symbol - 256), 7);
  } else {
    bits.Code(0xC0 + static_cast<std::uint32_t>(symbol - 280), 8);
  }
}

// Needs a length of 3 to 258 and a distance of 1 to 32768, or the searches find no base. Length 20
// takes base 19 at code 12: symbol 269, then 1 in two extra bits. Distance 301 takes base 257 at d
// = 16, then 44 in seven extra bits.
void Match(BitWriter& bits, int length, int distance) {
  static const int kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static const int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  static const int kDistanceBase[] = {
      1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
      193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  int code = 28;
  while (kLengthBase[code] > length) --code;
  Symbol(bits, 257 + code);
  bits.Bits(static_cast<std::uint32_t>(length - kLengthBase[code]), kLengthExtra[code]);
  int d = 29;
  while (kDistanceBase[d] > distance) --d;
  bits.Code(static_cast<std::uint32_t>(d), 5);
  bits.Bits(static_cast<std::uint32_t>(distance - kDistanceBase[d]), d < 4 ? 0 : d / 2 - 1);
}

std::string Deflate(const std::string& data, int rowBytes) {
  BitWriter bits;
  bits.Bits(1, 1);  // the last block
  bits.Bits(1, 2);  // fixed Huffman codes
  const int distances[] = {3, rowBytes};
  std::size_t at = 0;
  while (at < data.size()) {
    int bestLength = 0;
    int bestDistance = 0;
    for (int distance : distances) {
      if (distance <= 0 || distance > 32768 || static_cast<std::size_t>(distance) > at) continue;
      int length = 0;
      // The compared bytes may overlap: at distance 3 a run of one colour matches itself far
      // beyond 3 bytes, since a decoder copies byte by byte.
      while (length < 258 && at + static_cast<std::size_t>(length) < data.size() &&
             data[at + static_cast<std::size_t>(length)] ==
                 data[at + static_cast<std::size_t>(length) - static_cast<std::size_t>(distance)]) {
        ++length;
      }
      // On a tie the first distance, 3, stays, which needs no extra bits.
      if (length > bestLength) {
        bestLength = length;
        bestDistance = distance;
      }
    }
    if (bestLength >= 3) {
      Match(bits, bestLength, bestDistance);
      at += static_cast<std::size_t>(bestLength);
    } else {
      Symbol(bits, static_cast<std::uint8_t>(data[at++]));
    }
  }
  Symbol(bits, 256);
  return bits.Finish();
}

}  // namespace

std::string PngOf(const std::vector<std::uint8_t>& rgb, std::uint32_t width, std::uint32_t height) {
  std::string rows;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  for (std::uint32_t y = 0; y < height; ++y) {
    rows += '\0';  // no filter
    rows.append(reinterpret_cast<const char*>(rgb.data()) + y * rowBytes, rowBytes);
  }
  std::string zlib = "\x78\x01";
  // The 1 counts the filter byte, so the distance reaches the same column one row up: 301 for 100
  // pixels.
  zlib += Deflate(rows, static_cast<int>(rowBytes + 1));
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (char c : rows) {
    a = (a + static_cast<std::uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  Put32(zlib, (b << 16) | a);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  Put32(header, width);
  Put32(header, height);
  header +=
      std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", zlib);
  Chunk(png, "IEND", "");
  return png;
}
