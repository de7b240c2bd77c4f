/*
 * Checks a configuration database, compresses it in memory and writes the packed file and its
 * version file. Pack lays out the header by hand and appends a raw LZMA stream; PackDirectory
 * wraps it with the checks and the file writing, and turns exceptions into the returned text.
 */
#include "configpack/ConfigPacker.h"

#include <lzma.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "data/ConfigChecker.h"
#include "data/UpdateConfig.h"

namespace tallowfen {

namespace {

// Releases the encoder's memory on every way out of Pack, the throws included. It refers to the
// stream rather than owning it, so it must be declared after the stream; copying is barred because
// lzma_end belongs to one guard.
class StreamGuard {
 public:
  explicit StreamGuard(lzma_stream& stream) : stream_(stream) {}
  ~StreamGuard() { lzma_end(&stream_); }
  StreamGuard(const StreamGuard&) = delete;
  StreamGuard& operator=(const StreamGuard&) = delete;

 private:
  lzma_stream& stream_;
};

// Lowest byte first: 0x00800000 in 4 bytes is written as 00 00 80 00.
void AppendLittleEndian(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Temp file beside path, then rename over it: a failed run never leaves a file that looks current.
void WriteWhole(const std::filesystem::path& path, std::string_view bytes) {
  const auto temp = std::filesystem::path(path).concat(".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, so that an error in writing out the last buffered bytes is seen
    // before the rename.
    out.close();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      throw std::runtime_error("cannot write " + temp.string());
    }
  }
  std::filesystem::rename(temp, path);
}

}  // namespace

std::string ConfigPacker::Pack(std::string_view data) {
  lzma_options_lzma options{};
  // This call returns true on failure.
  if (lzma_lzma_preset(&options, 6)) throw std::runtime_error("LZMA preset 6 is not supported");
  // No end marker: the size in the header says where the data ends.
  options.ext_flags = 0;
  // The entry with LZMA_VLI_UNKNOWN ends the filter list.
  const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

  std::string out;
  // Packs three settings into one byte: pb 2, lp 0 and lc 3 give (2 * 5 + 0) * 9 + 3 = 93.
  out.push_back(static_cast<char>((options.pb * 5 + options.lp) * 9 + options.lc));
  AppendLittleEndian(out, options.dict_size, 4);
  AppendLittleEndian(out, data.size(), 8);

  lzma_stream stream = LZMA_STREAM_INIT;
  // A raw encoder writes no header, which is why the 13 bytes above are put in first.
  if (lzma_raw_encoder(&stream, filters) != LZMA_OK) throw std::runtime_error("cannot set up the LZMA encoder");
  StreamGuard guard(stream);
  stream.next_in = reinterpret_cast<const std::uint8_t*>(data.data());
  stream.avail_in = data.size();
  std::uint8_t buffer[1 << 16];
  // The whole input is handed over at once, so each call uses LZMA_FINISH. The buffer is emptied
  // into out after each call, before the code is looked at, because the last call can return data
  // along with LZMA_STREAM_END.
  for (;;) {
    stream.next_out = buffer;
    stream.avail_out = sizeof buffer;
    const lzma_ret rc = lzma_code(&stream, LZMA_FINISH);
    out.append(reinterpret_cast<const char*>(buffer), sizeof buffer - stream.avail_out);
    if (rc == LZMA_STREAM_END) break;
    if (rc != LZMA_OK) throw std::runtime_error("LZMA encoding failed (code " + std::to_string(rc) + ")");
  }
  return out;
}

std::string ConfigPacker::PackDirectory(const std::filesystem::path& database, const std::filesystem::path& outDir,
                                        int dataVersion) {
  try {
    if (!std::filesystem::is_regular_file(database)) return database.string() + " does not exist";
    // A database the game would refuse is never offered as an update.
    const auto problems = ConfigChecker::CheckFile(database);
    if (!problems.empty())
      return database.string() + ": " + problems.front().ToString() + " (" + std::to_string(problems.size()) +
             " problems)";
    std::ifstream in(database, std::ios::binary);
    const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) return "cannot read " + database.string();

    std::filesystem::create_directories(outDir);
    WriteWhole(outDir / UpdateConfig::PackedFileName(), Pack(data));
    // Written last: if packing or writing the database fails, the version file is not touched and
    // does not announce the new version.
    WriteWhole(outDir / UpdateConfig::VersionFile, "{\"dataversion\":" + std::to_string(dataVersion) + "}\n");
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace tallowfen
