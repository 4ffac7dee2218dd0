/*
 * Unpacks a raw deflate stream into a string whose size the caller has to know beforehand.
 * TInflater goes through the stream block by block: TBits hands it the next bits, THuffman turns
 * them into symbols, and the symbols become bytes or copies of bytes already written. The output
 * is allocated once at full size and also serves as the window that the copies look back into. A
 * stream that is malformed or cut short, or that yields more or fewer bytes than that size, ends
 * in a TSnapshotError.
 */
#include "Inflate.h"

#include "SnapshotError.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int MaxCodeBits = 15;
constexpr std::size_t TableSize = std::size_t{1} << MaxCodeBits;

// A length or distance is its base plus the value of its extra bits. Base 19 with 2 extra bits
// covers 19 to 22, and the next base is 23.
constexpr std::array<std::uint16_t, 29> LengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                   15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                   67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> LengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> DistanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> DistanceExtra{0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                     4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                     9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block lists the lengths of the code-length code.
constexpr std::array<std::uint8_t, 19> CodeLengthOrder{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                       11, 4,  12, 3, 13, 2, 14, 1, 15};

[[noreturn]] void Broken(const char* what) {
  throw TSnapshotError(std::string("an entry's compressed data is damaged: ") + what,
                       "die komprimierten Daten eines Eintrags sind beschädigt");
}

// Bits in the order deflate packs them, the first in the lowest bit of each byte. Past the input
// it reads zeros but remembers having done so, which ends the stream as cut short.
class TBits {
public:
  explicit TBits(std::string_view input) : Input(input) {}

  std::uint32_t Peek(int count) {
    Fill(count);
    return static_cast<std::uint32_t>(Buffer & ((std::uint64_t{1} << count) - 1));
  }
  // Real bits are dropped before padding. With 7 real bits left, a Peek of 15 pads 8 zeros:
  // dropping 7 leaves 8 held and 8 padded, which still passes, and dropping one more throws.
  void Drop(int count) {
    Buffer >>= count;
    Held -= count;
    // The zeros past the input lie above the real bits: used, they mean the stream was cut short.
    if (Padded > Held) Broken("it is cut short");
  }
  std::uint32_t Take(int count) {
    const std::uint32_t value = Peek(count);
    Drop(count);
    return value;
  }
  // To the next byte boundary, for a stored block.
  void Align() { Drop(Held % 8); }
  // The whole bytes of a stored block, after Align.
  std::string_view Bytes(std::size_t count) {
    // Whole bytes still in the buffer go back to the input first; zeros past it are dropped.
    At -= static_cast<std::size_t>((Held - Padded) / 8);
    Buffer = 0;
    Held = 0;
    Padded = 0;
    if (count > Input.size() - At) Broken("a stored block is cut short");
    const std::string_view bytes = Input.substr(At, count);
    At += count;
    return bytes;
  }

private:
  void Fill(int count) {
    // A fill stops at most 7 bits above count, so with counts up to 16 the 64-bit buffer has room.
    while (Held < count) {
      std::uint64_t byte = 0;
      if (At < Input.size())
        byte = static_cast<unsigned char>(Input[At++]);
      else
        Padded += 8;
      Buffer |= byte << Held;
      Held += 8;
    }
  }

  std::string_view Input;
  std::size_t At = 0;
  std::uint64_t Buffer = 0;
  int Held = 0;
  int Padded = 0; // bits of zeros read past the input, still in the buffer or used
};

// A Huffman code as a table over the next MaxCodeBits bits of the stream: each entry the symbol
// whose code those bits begin with, and the code's length (0: no code begins so).
class THuffman {
public:
  // Gives symbols of equal length successive codes in symbol order, shorter lengths first. Lengths
  // 2, 1, 3, 3 make the first codes 0, 2 and 6 for 1, 2 and 3 bits, so the symbols get 10, 0, 110
  // and 111. No length may exceed MaxCodeBits, as it indexes count.
  void Build(const std::uint8_t* lengths, int symbols) {
    std::array<int, MaxCodeBits + 1> count{};
    for (int s = 0; s < symbols; ++s) ++count[lengths[s]];
    // Length 0 means an unused symbol; counted, such symbols would shift the codes of the others.
    count[0] = 0;
    std::array<int, MaxCodeBits + 2> next{};
    int code = 0;
    int left = 1;
    for (int bits = 1; bits <= MaxCodeBits; ++bits) {
      // The codes of this length still free. Some may be left at the end: their table entries keep
      // length 0, and Decode rejects them if they turn up.
      left = left * 2 - count[bits];
      if (left < 0) Broken("a code has more symbols than its lengths allow");
      code = (code + count[bits - 1]) << 1;
      next[bits] = code;
    }
    // Literals and Distances are built anew for each compressed block, so the entries of the code
    // before have to go.
    Entries.assign(TableSize, {0, 0});
    for (int s = 0; s < symbols; ++s) {
      const int length = lengths[s];
      if (length == 0) continue;
      // The stream holds a code's top bit first, but TBits puts the first bit lowest, so the table
      // is indexed by the reversed code. 110 becomes 011, and its symbol fills entries 3, 11, 19
      // and so on, whatever bits follow the code.
      const std::uint32_t reversed = Reversed(static_cast<std::uint32_t>(next[length]++), length);
      for (std::uint32_t k = reversed; k < TableSize; k += std::uint32_t{1} << length)
        Entries[k] = {static_cast<std::uint16_t>(s), static_cast<std::uint8_t>(length)};
    }
  }

  int Decode(TBits& bits) const {
    const TEntry entry = Entries[bits.Peek(MaxCodeBits)];
    if (entry.Length == 0) Broken("a code that no symbol has");
    bits.Drop(entry.Length);
    return entry.Symbol;
  }

private:
  struct TEntry {
    std::uint16_t Symbol;
    std::uint8_t Length;
  };

  static std::uint32_t Reversed(std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    for (int k = 0; k < length; ++k) reversed |= ((code >> k) & 1u) << (length - 1 - k);
    return reversed;
  }

  std::vector<TEntry> Entries;
};

class TInflater {
public:
  TInflater(std::string_view input, std::size_t size) : Bits(input), Out(size, '\0') {}

  std::string Run() {
    bool last = false;
    while (!last) {
      last = Bits.Take(1) == 1;
      switch (Bits.Take(2)) {
      case 0:
        Stored();
        break;
      case 1:
        FixedCodes();
        Codes();
        break;
      case 2:
        DynamicCodes();
        Codes();
        break;
      default:
        Broken("a block of an unknown kind");
      }
    }
    if (Written != Out.size()) Broken("it holds fewer bytes than its listed size");
    return std::move(Out);
  }

private:
  void Put(std::string_view bytes) {
    if (bytes.size() > Out.size() - Written)
      throw TSnapshotError("an entry holds more than its listed size",
                           "ein Eintrag enthält mehr, als das Verzeichnis angibt");
    std::memcpy(Out.data() + Written, bytes.data(), bytes.size());
    Written += bytes.size();
  }

  void Stored() {
    Bits.Align();
    const std::uint32_t length = Bits.Take(16);
    // The length is followed by its complement: 5 comes as 0x0005 and 0xFFFA.
    if ((Bits.Take(16) ^ 0xFFFFu) != length) Broken("a stored block's length fails its check");
    Put(Bits.Bytes(length));
  }

  void FixedCodes() {
    std::array<std::uint8_t, 288 + 32> lengths{};
    std::fill(lengths.begin(), lengths.begin() + 144, 8);
    std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
    std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
    // Symbols 286 and 287 stand for no length, yet they must be counted: without them the 9-bit
    // codes would start at 396 instead of 400. Codes rejects them when they occur.
    std::fill(lengths.begin() + 280, lengths.begin() + 288, 8);
    std::fill(lengths.begin() + 288, lengths.end(), 5);
    Literals.Build(lengths.data(), 288);
    Distances.Build(lengths.data() + 288, 32);
  }

  void DynamicCodes() {
    const int literals = static_cast<int>(Bits.Take(5)) + 257;
    const int distances = static_cast<int>(Bits.Take(5)) + 1;
    const int codeLengths = static_cast<int>(Bits.Take(4)) + 4;
    // Checked before any length is stored, as the array below has room for just these maxima.
    if (literals > 286 || distances > 30) Broken("a block lists too many codes");
    std::array<std::uint8_t, 19> lengthOfLength{};
    for (int k = 0; k < codeLengths; ++k) lengthOfLength[CodeLengthOrder[k]] = Bits.Take(3);
    THuffman lengthCode;
    lengthCode.Build(lengthOfLength.data(), 19);
    // The lengths of both codes form one row, since a repeat may run on from the literals into the
    // distances.
    std::array<std::uint8_t, 286 + 30> lengths{};
    for (int k = 0; k < literals + distances;) {
      const int symbol = lengthCode.Decode(Bits);
      if (symbol < 16) {
        lengths[k++] = static_cast<std::uint8_t>(symbol);
        continue;
      }
      std::uint8_t repeated = 0;
      int times = 0;
      if (symbol == 16) {
        if (k == 0) Broken("a length repeats no length before it");
        repeated = lengths[k - 1];
        times = 3 + static_cast<int>(Bits.Take(2));
      } else if (symbol == 17) {
        times = 3 + static_cast<int>(Bits.Take(3));
      } else {
        times = 11 + static_cast<int>(Bits.Take(7));
      }
      if (k + times > literals + distances) Broken("lengths repeated past the codes' end");
      while (times-- > 0) lengths[k++] = repeated;
    }
    // Symbol 256 is the only way out of Codes short of an error.
    if (lengths[256] == 0) Broken("a block without an end");
    Literals.Build(lengths.data(), literals);
    Distances.Build(lengths.data() + literals, distances);
  }

  void Codes() {
    for (;;) {
      const int symbol = Literals.Decode(Bits);
      if (symbol < 256) {
        const char byte = static_cast<char>(symbol);
        Put({&byte, 1});
        continue;
      }
      if (symbol == 256) return;
      const int lengthCode = symbol - 257;
      // The fixed code has symbols beyond the tables, so the check comes before the lookup.
      if (lengthCode >= 29) Broken("a length code that does not exist");
      // Symbol 266 is index 9: base 13 and one extra bit, thus 13 or 14. The extra bits precede
      // the distance code in the stream, so the order of these reads matters.
      const std::size_t length = LengthBase[lengthCode] + Bits.Take(LengthExtra[lengthCode]);
      const int distanceCode = Distances.Decode(Bits);
      if (distanceCode >= 30) Broken("a distance code that does not exist");
      const std::size_t distance =
          DistanceBase[distanceCode] + Bits.Take(DistanceExtra[distanceCode]);
      Copy(distance, length);
    }
  }

  // A match may overlap what it copies, so it is copied byte by byte where it does.
  void Copy(std::size_t distance, std::size_t length) {
    if (distance > Written) Broken("a match reaches before the start");
    if (length > Out.size() - Written)
      throw TSnapshotError("an entry holds more than its listed size",
                           "ein Eintrag enthält mehr, als das Verzeichnis angibt");
    char* to = Out.data() + Written;
    const char* from = to - distance;
    // With distance 1 and length 5 each byte read is the one just written, so the last byte is
    // repeated five times; memcpy must not be given ranges that overlap.
    if (distance >= length)
      std::memcpy(to, from, length);
    else
      for (std::size_t k = 0; k < length; ++k) to[k] = from[k];
    Written += length;
  }

  TBits Bits;
  THuffman Literals;
  THuffman Distances;
  std::string Out;
  std::size_t Written = 0;
};

} // namespace

std::string Inflate(std::string_view deflated, std::size_t size) {
  return TInflater(deflated, size).Run();
}
