// Unpacking the .lzma layout: round trips of data packed here with liblzma's own encoder, and
// every kind of bad input a download can deliver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <lzma.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/Lzma.h"

namespace {

using ::testing::HasSubstr;

// .lzma as liblzma writes it: the size field says "unknown" and the stream ends with a marker.
std::string Pack(const std::string& data) {
  lzma_options_lzma options;
  if (lzma_lzma_preset(&options, 6)) throw std::runtime_error("preset");
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_alone_encoder(&stream, &options) != LZMA_OK) throw std::runtime_error("encoder");
  stream.next_in = reinterpret_cast<const std::uint8_t*>(data.data());
  stream.avail_in = data.size();
  std::string out(data.size() + data.size() / 2 + 4096, '\0');
  stream.next_out = reinterpret_cast<std::uint8_t*>(out.data());
  stream.avail_out = out.size();
  const lzma_ret rc = lzma_code(&stream, LZMA_FINISH);
  out.resize(out.size() - stream.avail_out);
  lzma_end(&stream);
  if (rc != LZMA_STREAM_END) throw std::runtime_error("encode");
  return out;
}

// The layout our update server sends: the real unpacked size in the header.
std::string WithDeclaredSize(std::string packed, std::uint64_t size) {
  for (int i = 0; i < 8; ++i) packed[5 + i] = static_cast<char>((size >> (8 * i)) & 0xff);
  return packed;
}

std::string SampleData(std::size_t size, unsigned seed) {
  std::mt19937 gen(seed);
  std::string data;
  data.reserve(size);
  // Words from a small vocabulary with random bytes mixed in: compressible, but not trivially.
  static const char* words[] = {"LevelConfig ", "BowConfig ", "distance=", "wind ", "\x00\x01\xff", "Jianba "};
  while (data.size() < size) {
    if (gen() % 4 == 0) data.push_back(static_cast<char>(gen() & 0xff));
    else data += words[gen() % 6];
  }
  data.resize(size);
  return data;
}

TEST(Lzma, UnpacksWhatLiblzmaPackedWithUnknownOrDeclaredSize) {
  struct Case {
    const char* name;
    std::string data;
  };
  const Case cases[] = {
      {"empty", ""},
      {"one byte", "x"},
      {"text", "create table LevelConfig (id integer primary key, distance real);"},
      {"larger than one output chunk", SampleData(300000, 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string packed = Pack(c.data);
    EXPECT_EQ(engine::Lzma::DecodeAlone(packed), c.data);
    EXPECT_EQ(engine::Lzma::DecodeAlone(WithDeclaredSize(packed, c.data.size())), c.data);
  }
}

TEST(Lzma, BytesAfterAStreamOfDeclaredSizeAreIgnored) {
  const std::string data = SampleData(5000, 3);
  const std::string packed = WithDeclaredSize(Pack(data), data.size()) + "trailing bytes";
  EXPECT_EQ(engine::Lzma::DecodeAlone(packed), data);
}

TEST(Lzma, TruncatedInputIsAnErrorAtEveryCutPoint) {
  const std::string data = SampleData(20000, 11);
  const std::string packed = Pack(data);
  const std::string declared = WithDeclaredSize(packed, data.size());
  ASSERT_GT(packed.size(), 200u);
  for (std::size_t keep : {std::size_t{0}, std::size_t{5}, std::size_t{12}, std::size_t{13}, std::size_t{20},
                           packed.size() / 2, packed.size() - 1}) {
    SCOPED_TRACE(keep);
    for (const std::string* whole : {&packed, &declared}) {
      try {
        engine::Lzma::DecodeAlone(whole->substr(0, keep));
        ADD_FAILURE() << "decoded a truncated stream";
      } catch (const engine::LzmaError& e) {
        EXPECT_THAT(e.what(), HasSubstr("truncated"));
      }
    }
  }
}

TEST(Lzma, GarbageIsAnErrorAndNeverACrash) {
  // Random bytes; random bytes behind a valid header; a valid header over a flipped stream.
  const std::string valid = Pack(SampleData(4000, 5));
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 gen(seed);
    std::string noise(64 + gen() % 2000, '\0');
    for (char& b : noise) b = static_cast<char>(gen() & 0xff);
    std::string behindHeader = valid.substr(0, 13) + noise;
    std::string flipped = valid;
    for (int i = 0; i < 8; ++i) flipped[13 + gen() % (flipped.size() - 13)] ^= static_cast<char>(1 + gen() % 255);
    for (const std::string* input : {&noise, &behindHeader, &flipped}) {
      SCOPED_TRACE(seed);
      EXPECT_THROW(engine::Lzma::DecodeAlone(*input), engine::LzmaError);
    }
  }
  EXPECT_THROW(engine::Lzma::DecodeAlone(std::string(100, '\xff')), engine::LzmaError);
}

TEST(Lzma, OutputOverTheCapIsRefused) {
  const std::string data = SampleData(100000, 13);
  const std::string packed = Pack(data);
  engine::LzmaLimits limits;
  limits.maxOutputBytes = 99999;
  // A declared size over the cap is refused before anything is unpacked...
  try {
    engine::Lzma::DecodeAlone(WithDeclaredSize(packed, data.size()), limits);
    ADD_FAILURE() << "no error";
  } catch (const engine::LzmaError& e) {
    EXPECT_THAT(e.what(), HasSubstr("declares 100000 unpacked bytes, more than the limit of 99999"));
  }
  // ...and a stream of unknown size stops as soon as it passes the cap.
  try {
    engine::Lzma::DecodeAlone(packed, limits);
    ADD_FAILURE() << "no error";
  } catch (const engine::LzmaError& e) {
    EXPECT_THAT(e.what(), HasSubstr("more than the limit of 99999 bytes"));
  }
  limits.maxOutputBytes = data.size();
  EXPECT_EQ(engine::Lzma::DecodeAlone(packed, limits), data);
  // A header that lies about a huge size is no reason to allocate it.
  EXPECT_THROW(engine::Lzma::DecodeAlone(WithDeclaredSize(packed, std::uint64_t{1} << 50)), engine::LzmaError);
}

TEST(Lzma, ADictionaryOverTheMemoryLimitIsRefused) {
  std::string packed = Pack("small data, huge dictionary claimed");
  const std::uint32_t dictionary = 1u << 30;  // 1 GiB
  for (int i = 0; i < 4; ++i) packed[1 + i] = static_cast<char>((dictionary >> (8 * i)) & 0xff);
  engine::LzmaLimits limits;
  limits.memoryBytes = 64u << 20;
  try {
    engine::Lzma::DecodeAlone(packed, limits);
    ADD_FAILURE() << "no error";
  } catch (const engine::LzmaError& e) {
    EXPECT_THAT(e.what(), HasSubstr("decoder memory, more than the limit of 67108864"));
  }
}

}  // namespace
