#include "render/DeflateStream.h"

#include <array>
#include <cstring>
#include <optional>

namespace pictova {

namespace {

// Reads a deflate stream least significant bit first, through a word of
// bits read ahead. Past the end it reads zeros; overrun() then tells.
class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // Makes at least 56 bits available to peek(), enough for one length and
  // distance pair with their extra bits.
  void refill() {
    if (next_ + 8 <= bytes_.size()) {
      std::uint64_t word;
      std::memcpy(&word, bytes_.data() + next_, 8);  // little-endian, as on x86-64
      bits_ |= word << available_;
      next_ += std::size_t(63 - available_) / 8;
      available_ |= 56;
      return;
    }
    for (; available_ <= 56; available_ += 8, ++next_)
      bits_ |= std::uint64_t(next_ < bytes_.size() ? bytes_[next_] : 0) << available_;
  }
  // The next `count` bits, not consumed: after refill() up to 56 of them.
  std::uint32_t peek(int count) const {
    return std::uint32_t(bits_ & ((std::uint64_t(1) << count) - 1));
  }
  void skip(int count) {
    bits_ >>= count;
    available_ -= count;
  }
  std::uint32_t take(int count) {
    refill();
    const std::uint32_t bits = peek(count);
    skip(count);
    return bits;
  }
  // Skips whole bytes, for stored blocks.
  void skipBytes(std::size_t count) {
    alignToByte();
    const std::size_t position = this->position() + count * 8;
    bits_ = 0;
    available_ = 0;
    next_ = position / 8;
  }
  void alignToByte() { skip(available_ % 8); }
  std::size_t position() const { return next_ * 8 - std::size_t(available_); }
  bool overrun() const { return position() > bytes_.size() * 8; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::uint64_t bits_ = 0;
  int available_ = 0;
  std::size_t next_ = 0;  // the first byte not in bits_
};

constexpr int maxCodeLength = 15;

// A canonical Huffman code read through one table indexed by the next
// longest-code's worth of stream bits: each entry holds the symbol and its
// code's length, 0 for bits no code starts with.
class HuffmanDecoder {
 public:
  // False when the lengths over-subscribe the code.
  bool build(std::span<const std::uint8_t> lengths) {
    bits_ = 1;
    std::array<int, maxCodeLength + 1> counts{};
    for (const std::uint8_t length : lengths) ++counts[length];
    counts[0] = 0;
    int left = 1;
    for (int length = 1; length <= maxCodeLength; ++length) {
      left = 2 * left - counts[length];
      if (left < 0) return false;
      if (counts[length] > 0) bits_ = length;
    }
    std::array<std::uint32_t, maxCodeLength + 2> next{};
    for (int length = 1; length <= maxCodeLength; ++length)
      next[length + 1] = (next[length] + std::uint32_t(counts[length])) << 1;
    entries_.assign(std::size_t(1) << bits_, 0);
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
      const int length = lengths[symbol];
      if (length == 0) continue;
      // Codes go into the stream most significant bit first.
      const std::uint32_t code = next[length]++;
      std::uint32_t reversed = 0;
      for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
      for (std::size_t index = reversed; index < entries_.size(); index += std::size_t(1) << length)
        entries_[index] = std::uint16_t(symbol << 4 | std::size_t(length));
    }
    return true;
  }

  // The next symbol, or -1 where no code matches.
  int decode(BitReader& reader) const {
    const std::uint16_t entry = entries_[reader.peek(bits_)];
    if ((entry & 15) == 0) return -1;
    reader.skip(entry & 15);
    return entry >> 4;
  }

 private:
  int bits_ = 1;
  std::vector<std::uint16_t> entries_;
};

// Extra bits after each length symbol from 257 and each distance symbol.
constexpr std::array<std::uint8_t, 29> lengthExtraBits{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint8_t, 30> distanceExtraBits{0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                         4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                         9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Reads the symbols of one Huffman-coded block up to its end code.
bool skipCodedBlock(BitReader& reader, const HuffmanDecoder& literals,
                    const HuffmanDecoder& distances) {
  for (;;) {
    if (reader.overrun()) return false;
    reader.refill();
    const int symbol = literals.decode(reader);
    if (symbol < 0 || symbol > 285) return false;
    if (symbol == 256) return true;
    if (symbol < 256) continue;
    reader.skip(lengthExtraBits[std::size_t(symbol - 257)]);
    const int distance = distances.decode(reader);
    if (distance < 0 || distance >= 30) return false;
    reader.skip(distanceExtraBits[std::size_t(distance)]);
  }
}

// Reads the code lengths heading a dynamic block and builds its two codes.
bool readDynamicCodes(BitReader& reader, HuffmanDecoder& literals, HuffmanDecoder& distances) {
  const std::size_t literalCount = reader.take(5) + 257;
  const std::size_t distanceCount = reader.take(5) + 1;
  const std::size_t lengthCodeCount = reader.take(4) + 4;
  static constexpr std::array<std::uint8_t, 19> order{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                      11, 4,  12, 3, 13, 2, 14, 1, 15};
  std::array<std::uint8_t, 19> lengthCodeLengths{};
  for (std::size_t i = 0; i < lengthCodeCount; ++i)
    lengthCodeLengths[order[i]] = std::uint8_t(reader.take(3));
  HuffmanDecoder lengthCode;
  if (!lengthCode.build(lengthCodeLengths)) return false;

  std::array<std::uint8_t, 286 + 30> lengths{};
  const std::size_t total = literalCount + distanceCount;
  if (literalCount > 286 || distanceCount > 30) return false;
  for (std::size_t i = 0; i < total;) {
    if (reader.overrun()) return false;
    reader.refill();
    const int symbol = lengthCode.decode(reader);
    if (symbol < 0) return false;
    if (symbol < 16) {
      lengths[i++] = std::uint8_t(symbol);
      continue;
    }
    if (symbol == 16 && i == 0) return false;
    const std::uint8_t repeated = symbol == 16 ? lengths[i - 1] : 0;
    const std::size_t count = symbol == 16   ? 3 + reader.take(2)
                              : symbol == 17 ? 3 + reader.take(3)
                                             : 11 + reader.take(7);
    if (i + count > total) return false;
    for (std::size_t k = 0; k < count; ++k) lengths[i++] = repeated;
  }
  if (lengths[256] == 0) return false;
  return literals.build(std::span(lengths).first(literalCount)) &&
         distances.build(std::span(lengths).subspan(literalCount, distanceCount));
}

bool buildFixedCodes(HuffmanDecoder& literals, HuffmanDecoder& distances) {
  std::array<std::uint8_t, 288> literalLengths{};
  for (std::size_t i = 0; i < literalLengths.size(); ++i)
    literalLengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
  std::array<std::uint8_t, 30> distanceLengths{};
  distanceLengths.fill(5);
  return literals.build(literalLengths) && distances.build(distanceLengths);
}

// Where a raw deflate stream's last block starts and where its data ends,
// in bits from the start.
struct StreamBounds {
  std::size_t lastBlock = 0;
  std::size_t end = 0;
};

std::optional<StreamBounds> streamBounds(std::span<const std::uint8_t> stream) {
  BitReader reader(stream);
  HuffmanDecoder literals, distances;
  for (;;) {
    const std::size_t start = reader.position();
    const bool last = reader.take(1) != 0;
    const std::uint32_t type = reader.take(2);
    if (type == 0) {
      reader.alignToByte();
      const std::uint32_t length = reader.take(16);
      if ((reader.take(16) ^ length) != 0xFFFF) return std::nullopt;
      reader.skipBytes(length);
    } else if (type == 1 || type == 2) {
      const bool built = type == 1 ? buildFixedCodes(literals, distances)
                                   : readDynamicCodes(reader, literals, distances);
      if (!built || !skipCodedBlock(reader, literals, distances)) return std::nullopt;
    } else {
      return std::nullopt;
    }
    if (reader.overrun()) return std::nullopt;
    if (last) return StreamBounds{start, reader.position()};
  }
}

}  // namespace

void DeflateStreamWriter::put(std::uint64_t bits, int count) {
  pending_ |= bits << pendingCount_;
  pendingCount_ += count;
  while (pendingCount_ >= 8) {
    out_.push_back(std::uint8_t(pending_));
    pending_ >>= 8;
    pendingCount_ -= 8;
  }
}

bool DeflateStreamWriter::appendStream(std::span<const std::uint8_t> stream, bool last) {
  // Last and on a whole byte, a stream is taken as it is, padding and all:
  // no need to read it through for where its blocks lie.
  if (last && pendingCount_ == 0) {
    out_.insert(out_.end(), stream.begin(), stream.end());
    return true;
  }
  const auto bounds = streamBounds(stream);
  if (!bounds) return false;
  // Stored blocks are padded to whole bytes of the stream, which therefore
  // has to start on one here: an empty stored block gets there.
  if (pendingCount_ > 0) {
    put(0, 3);
    finish();
    put(0xFFFF0000u, 32);  // its length, 0, and the length's complement
  }
  const std::size_t wholeBytes = bounds->end / 8;
  out_.reserve(out_.size() + wholeBytes + 8);
  const std::size_t start = out_.size();
  out_.insert(out_.end(), stream.begin(), stream.begin() + std::ptrdiff_t(wholeBytes));
  if (const int rest = int(bounds->end % 8); rest > 0)
    put(stream[wholeBytes] & ((1u << rest) - 1), rest);
  // The last block's first bit marks it the last; cleared, more may follow.
  if (!last) {
    const std::size_t flag = bounds->lastBlock / 8;
    const auto mask = std::uint8_t(~(1u << (bounds->lastBlock % 8)));
    if (flag < wholeBytes)
      out_[start + flag] &= mask;
    else
      pending_ &= mask;
  }
  return true;
}

void DeflateStreamWriter::appendZeros(std::size_t count, bool last) {
  // One dynamic block. Its literal and length codes, most significant bit
  // first: 285 (length 258) "0", literal 0 "10", end of block "11"; its
  // distance codes: 0 (distance 1) "0" and 1 "1", unused but making the
  // code complete, as some decoders insist. Each 258 zeros after the first
  // then take two bits. Huffman codes enter the stream from their most
  // significant bit: put() is given them reversed.
  put(last ? 1 : 0, 1);
  put(2, 2);          // dynamic Huffman codes
  put(286 - 257, 5);  // literal and length code lengths given
  put(2 - 1, 5);      // distance code lengths given
  // The code lengths are coded in turn, with 18 (a run of zero lengths)
  // "0", length 1 "10" and length 2 "11". Their own code lengths are given
  // in the order 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1, up to 1.
  put(18 - 4, 4);
  for (const std::uint8_t length : {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2})
    put(length, 3);
  const auto lengthOne = [this] { put(0b01, 2); };
  const auto lengthTwo = [this] { put(0b11, 2); };
  const auto zeroLengths = [this](std::uint32_t run) {
    put(0, 1);
    put(run - 11, 7);
  };
  lengthTwo();       // literal 0
  zeroLengths(138);  // literals 1 to 138
  zeroLengths(117);  // literals 139 to 255
  lengthTwo();       // end of block
  zeroLengths(28);   // lengths 257 to 284
  lengthOne();       // length 285
  lengthOne();       // distance code 0
  lengthOne();       // distance code 1

  put(0b01, 2);  // literal 0
  std::size_t left = count - 1;
  for (; left >= 258 * 16; left -= 258 * 16) put(0, 32);
  for (; left >= 258; left -= 258) put(0, 2);
  for (; left > 0; --left) put(0b01, 2);  // literal 0
  put(0b11, 2);                           // end of block
}

void DeflateStreamWriter::finish() {
  if (pendingCount_ > 0) put(0, 8 - pendingCount_);
}

}  // namespace pictova
