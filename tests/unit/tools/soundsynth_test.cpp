// The synthesised clips, read back the way a player's audio backend reads them: as WAV files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <map>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "soundsynth/ClipCatalog.h"
#include "soundsynth/Composer.h"
#include "soundsynth/Envelope.h"
#include "soundsynth/LoopBuffer.h"
#include "soundsynth/WavWriter.h"

namespace tallowfen::soundsynth {
namespace {

// ---- reading WAV files back, independently of the writer -----------------------------------

struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<std::vector<float>> channel;  // per channel, -1 … 1

  std::size_t Frames() const { return channel.empty() ? 0 : channel[0].size(); }
  double Seconds() const { return static_cast<double>(Frames()) / rate; }
  float Peak() const {
    float peak = 0;
    for (const auto& c : channel)
      for (float s : c) peak = std::max(peak, std::abs(s));
    return peak;
  }
};

std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Fails the calling test (and returns nothing) on anything a strict reader would refuse.
std::optional<Wav> ParseWav(const std::string& b) {
  if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    ADD_FAILURE() << "not a RIFF/WAVE file";
    return std::nullopt;
  }
  EXPECT_EQ(Le(b, 4, 4), b.size() - 8) << "RIFF size";
  Wav w;
  std::size_t at = 12;
  std::optional<std::size_t> data;
  std::uint32_t dataSize = 0;
  while (at + 8 <= b.size()) {
    const std::string id = b.substr(at, 4);
    const std::uint32_t size = Le(b, at + 4, 4);
    if (at + 8 + size > b.size()) {
      ADD_FAILURE() << "chunk " << id << " runs past the end";
      return std::nullopt;
    }
    if (id == "fmt ") {
      w.format = static_cast<int>(Le(b, at + 8, 2));
      w.channels = static_cast<int>(Le(b, at + 10, 2));
      w.rate = static_cast<int>(Le(b, at + 12, 4));
      EXPECT_EQ(Le(b, at + 16, 4), static_cast<std::uint32_t>(w.rate * w.channels * 2)) << "byte rate";
      EXPECT_EQ(Le(b, at + 20, 2), static_cast<std::uint32_t>(w.channels * 2)) << "block align";
      w.bits = static_cast<int>(Le(b, at + 22, 2));
    } else if (id == "data") {
      data = at + 8;
      dataSize = size;
    }
    at += 8 + size + (size & 1);
  }
  if (!data || w.channels < 1 || w.bits != 16 || dataSize % (2 * w.channels) != 0) {
    ADD_FAILURE() << "no usable fmt/data chunks";
    return std::nullopt;
  }
  w.channel.assign(w.channels, {});
  for (std::uint32_t i = 0; i < dataSize / 2; ++i) {
    const auto v = static_cast<std::int16_t>(Le(b, *data + 2 * i, 2));
    w.channel[i % w.channels].push_back(v / 32768.0f);
  }
  return w;
}

// Each clip is synthesised (and read back) once for the whole test program.
const std::string& Encoded(std::string_view name) {
  static std::map<std::string, std::string, std::less<>> cache;
  auto it = cache.find(name);
  if (it == cache.end())
    it = cache.emplace(std::string(name), WavWriter::Encode(ClipCatalog::Synthesise(name))).first;
  return it->second;
}

const Wav& Rendered(std::string_view name) {
  static std::map<std::string, Wav, std::less<>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    auto wav = ParseWav(Encoded(name));
    if (!wav) throw std::runtime_error("unreadable clip " + std::string(name));
    it = cache.emplace(std::string(name), std::move(*wav)).first;
  }
  return it->second;
}

// ---- a little spectral analysis ------------------------------------------------------------

void Fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / len);
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1.0;
      for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
        const auto u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

constexpr std::size_t kWindow = 4096;

// Magnitudes of a Hann-windowed stretch of the first channel starting at `from` (zero-padded).
std::vector<double> Spectrum(const Wav& w, std::size_t from) {
  std::vector<std::complex<double>> a(kWindow);
  for (std::size_t i = 0; i < kWindow && from + i < w.Frames(); ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (kWindow - 1));
    a[i] = w.channel[0][from + i] * hann;
  }
  Fft(a);
  std::vector<double> mag(kWindow / 2);
  for (std::size_t k = 0; k < mag.size(); ++k) mag[k] = std::abs(a[k]);
  return mag;
}

double BinHz(const Wav& w, std::size_t k) { return static_cast<double>(k) * w.rate / kWindow; }

// Where the energy of the whole clip sits, in Hz.
double Centroid(const Wav& w) {
  double weighted = 0, total = 0;
  for (std::size_t from = 0; from < w.Frames(); from += kWindow) {
    const auto mag = Spectrum(w, from);
    for (std::size_t k = 1; k < mag.size(); ++k) {
      weighted += BinHz(w, k) * mag[k] * mag[k];
      total += mag[k] * mag[k];
    }
  }
  return weighted / total;
}

// The strongest frequency between 80 Hz and 5 kHz in the window starting at `seconds`.
double DominantHz(const Wav& w, double seconds) {
  const auto mag = Spectrum(w, static_cast<std::size_t>(seconds * w.rate));
  std::size_t best = 0;
  for (std::size_t k = 1; k < mag.size(); ++k)
    if (BinHz(w, k) >= 80 && BinHz(w, k) <= 5000 && mag[k] > mag[best]) best = k;
  return BinHz(w, best);
}

double MeanStep(const std::vector<float>& s, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += std::abs(s[i + 1] - s[i]);
  return sum / count;
}

// ---- the catalogue and the packaged files --------------------------------------------------

const std::vector<std::string> kEffects = {"tap",    "pull",  "fly",   "shoot", "bonus",   "boom",
                                           "great",  "switch", "match", "equip", "success", "fail"};
const std::vector<std::string> kMusic = {"BGmenu", "BG1", "BG2", "BG3", "BG4"};

bool IsMusic(std::string_view name) { return std::find(kMusic.begin(), kMusic.end(), name) != kMusic.end(); }

TEST(SoundSynth, CatalogueHoldsExactlyTheClipsTheGamePlays) {
  std::vector<std::string> names, looped;
  for (const ClipRecipe& r : ClipCatalog::All()) {
    names.emplace_back(r.name);
    if (r.looped) looped.emplace_back(r.name);
  }
  std::vector<std::string> expected = kEffects;
  expected.insert(expected.end(), kMusic.begin(), kMusic.end());
  EXPECT_EQ(names, expected);
  EXPECT_EQ(looped, kMusic);
  EXPECT_THROW(ClipCatalog::Synthesise("BG5"), std::invalid_argument);
  EXPECT_THROW(ClipCatalog::Synthesise(""), std::invalid_argument);
}

// The build ran the tool into the packaged assets; what it wrote must be what the recipes make
// now, which also shows the synthesis is reproducible from one process to the next.
TEST(SoundSynth, BuildPackagesEveryClipAsItsRecipeMakesIt) {
  const std::filesystem::path music = std::filesystem::path(TALLOWFEN_BINARY_DIR) / "assets" / "music";
  for (const ClipRecipe& r : ClipCatalog::All()) {
    SCOPED_TRACE(std::string(r.name));
    const auto bytes = engine::Files::TryReadAll(music / (std::string(r.name) + ".wav"));
    ASSERT_TRUE(bytes.has_value()) << "missing from " << music;
    EXPECT_TRUE(*bytes == Encoded(r.name)) << "differs from a fresh render";
  }
}

// ---- what every clip must be ---------------------------------------------------------------

TEST(SoundSynth, EveryClipIsSixteenBitPcmOfSensibleLengthAndLoudness) {
  for (const ClipRecipe& r : ClipCatalog::All()) {
    SCOPED_TRACE(std::string(r.name));
    const Wav& w = Rendered(r.name);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.rate, 44100);
    if (IsMusic(r.name)) {
      EXPECT_TRUE(w.channels == 1 || w.channels == 2);
      EXPECT_GE(w.Seconds(), 16.0);
      EXPECT_LE(w.Seconds(), 32.0);
    } else {
      EXPECT_EQ(w.channels, 1);
      EXPECT_GE(w.Seconds(), 0.05);
      EXPECT_LE(w.Seconds(), 3.0);
    }
    // Normalised to about -3 dBFS: nowhere near clipping, nowhere near silence.
    const double peakDb = 20.0 * std::log10(w.Peak());
    EXPECT_GT(peakDb, -3.5);
    EXPECT_LT(peakDb, -2.5);
  }
}

TEST(SoundSynth, EffectsStartAndEndInSilence) {
  for (const std::string& name : kEffects) {
    SCOPED_TRACE(name);
    const auto& s = Rendered(name).channel[0];
    EXPECT_LT(std::abs(s.front()), 0.01f);
    EXPECT_LT(std::abs(s.back()), 0.01f);
    // ...but are not mostly silence either: the loud part is not a lone blip.
    const auto loud = std::count_if(s.begin(), s.end(), [](float v) { return std::abs(v) > 0.05f; });
    EXPECT_GT(static_cast<double>(loud) / s.size(), 0.02);
  }
}

// Looping music plays the last sample straight into the first. Across the seam the signal must
// move no more than it does around it; a note cut off at the end would show as a jump.
TEST(SoundSynth, MusicLoopsJoinWithoutAClick) {
  constexpr std::size_t kAround = 256;
  for (const std::string& name : kMusic) {
    const Wav& w = Rendered(name);
    for (int c = 0; c < w.channels; ++c) {
      SCOPED_TRACE(name + " channel " + std::to_string(c));
      const auto& s = w.channel[c];
      const double seam = std::abs(s.front() - s.back());
      const double local = (MeanStep(s, 0, kAround) + MeanStep(s, s.size() - 1 - kAround, kAround)) / 2;
      EXPECT_LT(seam, 0.05);
      EXPECT_LE(seam, 4.0 * local + 2.0 / 32768);
      // And the music is playing at the seam, so this is not passing on silence.
      EXPECT_GT(local, 1e-4);
    }
  }
}

// ---- the clips sound like what they are ----------------------------------------------------

TEST(SoundSynth, WhooshIsFarBrighterThanThud) {
  const double fly = Centroid(Rendered("fly")), shoot = Centroid(Rendered("shoot"));
  EXPECT_GT(fly, 3.0 * shoot) << "fly " << fly << " Hz, shoot " << shoot << " Hz";
  EXPECT_GT(Centroid(Rendered("great")), 1000.0);  // a bright chime
  EXPECT_LT(shoot, 600.0);                          // a woody thud
}

TEST(SoundSynth, PhrasesMoveTheWayTheyShould) {
  const struct {
    const char* name;
    double early, late;  // seconds at which the first and the last note sound
    bool rising;
  } kCases[] = {
      {"match", 0.02, 0.3, true},     // G5 then C6
      {"success", 0.0, 0.5, true},    // C E G C
      {"fail", 0.02, 0.65, false},    // G Eb C
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Wav& w = Rendered(c.name);
    const double first = DominantHz(w, c.early), last = DominantHz(w, c.late);
    if (c.rising) {
      EXPECT_GT(last, first * 1.2) << first << " Hz -> " << last << " Hz";
    } else {
      EXPECT_LT(last, first / 1.2) << first << " Hz -> " << last << " Hz";
    }
  }
}

TEST(SoundSynth, NoTwoClipsAreTheSameSound) {
  const auto& all = ClipCatalog::All();
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const auto& a = Rendered(all[i].name).channel[0];
      const auto& b = Rendered(all[j].name).channel[0];
      const std::size_t n = std::min(a.size(), b.size());
      double ab = 0, aa = 0, bb = 0;
      for (std::size_t k = 0; k < n; ++k) {
        ab += a[k] * b[k];
        aa += a[k] * a[k];
        bb += b[k] * b[k];
      }
      EXPECT_LT(std::abs(ab) / std::sqrt(aa * bb), 0.9) << all[i].name << " vs " << all[j].name;
    }
  }
}

// ---- the toolkit's own promises ------------------------------------------------------------

TEST(SoundSynthToolkit, LoopBufferWrapsNotesAndEchoesPastTheEnd) {
  LoopBuffer loop(10);
  const std::vector<float> note = {1, 2, 3, 4};
  loop.Add(8, note, 1.0f);  // centre: both sides at cos(π/4)
  const Clip dry = loop.ToClip("dry");
  const float g = static_cast<float>(std::sqrt(0.5));
  const std::vector<float> left = {3 * g, 4 * g, 0, 0, 0, 0, 0, 0, 1 * g, 2 * g};
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_NEAR(dry.samples[2 * i], left[i], 1e-6) << i;
    EXPECT_NEAR(dry.samples[2 * i + 1], left[i], 1e-6) << i;
  }
  LoopBuffer hard(5);
  hard.Add(4, std::vector<float>{1}, 1.0f, -1.0f);  // fully left, on the last frame
  hard.Echo(2, 0.5f, 2);  // the first repeat crosses to the right, the second comes back left
  const Clip wet = hard.ToClip("wet");
  const std::vector<float> wetLeft = {0, 0, 0, 0.25f, 1}, wetRight = {0, 0.5f, 0, 0, 0};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(wet.samples[2 * i], wetLeft[i], 1e-6) << i;
    EXPECT_NEAR(wet.samples[2 * i + 1], wetRight[i], 1e-6) << i;
  }
}

TEST(SoundSynthToolkit, EnvelopeRisesSmoothlyAndReleasesToExactSilence) {
  const Envelope env{.attack = 0.01, .decay = 0.1, .sustain = 0.5, .release = 0.2};
  EXPECT_EQ(env.At(0.0, 1.0), 0.0);
  EXPECT_NEAR(env.At(0.01, 1.0), 1.0, 1e-9);
  EXPECT_NEAR(env.At(0.9, 1.0), 0.5, 1e-3);
  EXPECT_GT(env.At(1.1, 1.0), 0.0);
  EXPECT_EQ(env.At(env.Length(1.0), 1.0), 0.0);
  // Letting go during the attack releases from where the note got to, with no jump up.
  EXPECT_LE(env.At(0.0051, 0.005), env.At(0.005, 0.005) + 1e-9);
}

TEST(SoundSynthToolkit, WavWriterClampsAndRefusesWhatItCannotStore) {
  Clip clip;
  clip.name = "edge";
  clip.samples = {2.0f, -2.0f, 0.5f, NAN};
  const auto wav = ParseWav(WavWriter::Encode(clip));
  ASSERT_TRUE(wav.has_value());
  EXPECT_EQ(wav->channel[0], (std::vector<float>{32767 / 32768.0f, -32767 / 32768.0f, 16384 / 32768.0f, 0.0f}));

  Clip odd = clip;
  odd.channels = 2;
  odd.samples.pop_back();  // three samples are not whole stereo frames
  EXPECT_THROW(WavWriter::Encode(odd), std::invalid_argument);
  Clip many = clip;
  many.channels = 3;
  EXPECT_THROW(WavWriter::Encode(many), std::invalid_argument);
}

TEST(SoundSynthToolkit, ComposerRefusesThemesThatCannotLoop) {
  Theme t;
  t.name = "broken";
  t.chords = {};
  EXPECT_THROW(Composer::Render(t), std::invalid_argument);
  t.chords = {0, 4};
  t.bars = 3;
  EXPECT_THROW(Composer::Render(t), std::invalid_argument);
}

}  // namespace
}  // namespace tallowfen::soundsynth
