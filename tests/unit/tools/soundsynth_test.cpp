// The synthesised clips, read back the way the game reads them: as Ogg Vorbis files.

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
#include "engine/OggVorbis.h"
#include "soundsynth/ClipCatalog.h"
#include "soundsynth/Composer.h"
#include "soundsynth/Envelope.h"
#include "soundsynth/LoopBuffer.h"
#include "soundsynth/OggWriter.h"
#include "support/TempDir.h"

namespace tallowfen::soundsynth {
namespace {

// ---- reading the packaged clips back with the engine's decoder -----------------------------

struct Wav {
  int channels = 0, rate = 0;
  std::vector<std::vector<float>> channel;  // per channel, -1 … 1

  std::size_t Frames() const { return channel.empty() ? 0 : channel[0].size(); }
  double Seconds() const { return static_cast<double>(Frames()) / rate; }
};

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

std::optional<Wav> Decode(const std::filesystem::path& file) {
  const auto decoded = engine::DecodeOggVorbis(file);
  if (!decoded) return std::nullopt;
  Wav w;
  w.channels = decoded->channels;
  w.rate = decoded->sampleRate;
  w.channel.assign(w.channels, {});
  for (std::size_t i = 0; i < decoded->samples.size(); ++i) w.channel[i % w.channels].push_back(decoded->samples[i]);
  return w;
}

// Decodes bytes the writer made, through a file as the game reads them.
std::optional<Wav> DecodeBytes(const std::string& bytes) {
  const test::TempDir dir;
  const auto file = dir.Path() / "clip.ogg";
  engine::Files{}.WriteAtomic(file, bytes);
  return Decode(file);
}

const std::filesystem::path& PackagedMusic() {
  static const std::filesystem::path music = std::filesystem::path(TALLOWFEN_BINARY_DIR) / "assets" / "music";
  return music;
}

// Each clip is synthesised once for the whole test program, and its packaged file decoded once.
const Clip& Synthesised(std::string_view name) {
  static std::map<std::string, Clip, std::less<>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(std::string(name), ClipCatalog::Synthesise(name)).first;
  return it->second;
}

const std::string& Encoded(std::string_view name) {
  static std::map<std::string, std::string, std::less<>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    const Clip& clip = Synthesised(name);
    it = cache.emplace(std::string(name), OggWriter::Encode(clip, OggWriter::QualityFor(clip))).first;
  }
  return it->second;
}

const Wav& Rendered(std::string_view name) {
  static std::map<std::string, Wav, std::less<>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    auto wav = Decode(PackagedMusic() / (std::string(name) + ".ogg"));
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
  for (const ClipRecipe& r : ClipCatalog::All()) {
    SCOPED_TRACE(std::string(r.name));
    const auto bytes = engine::Files::TryReadAll(PackagedMusic() / (std::string(r.name) + ".ogg"));
    ASSERT_TRUE(bytes.has_value()) << "missing from " << PackagedMusic();
    EXPECT_TRUE(*bytes == Encoded(r.name)) << "differs from a fresh render";
    EXPECT_FALSE(std::filesystem::exists(PackagedMusic() / (std::string(r.name) + ".wav"))) << "a stale WAV is packaged too";
  }
}

// ---- what every clip must be ---------------------------------------------------------------

TEST(SoundSynth, EveryClipDecodesToItsSynthesisAtSensibleLengthAndLoudness) {
  for (const ClipRecipe& r : ClipCatalog::All()) {
    SCOPED_TRACE(std::string(r.name));
    const Clip& clip = Synthesised(r.name);
    const Wav& w = Rendered(r.name);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.channels, clip.channels);
    // Sample-exact: a loop is only seamless when no padding is played at its end.
    EXPECT_EQ(w.Frames(), clip.Frames());
    if (IsMusic(r.name)) {
      EXPECT_TRUE(w.channels == 1 || w.channels == 2);
      EXPECT_GE(w.Seconds(), 16.0);
      EXPECT_LE(w.Seconds(), 32.0);
    } else {
      EXPECT_EQ(w.channels, 1);
      EXPECT_GE(w.Seconds(), 0.05);
      EXPECT_LE(w.Seconds(), 3.0);
    }
    // Normalised to about -3 dBFS: nowhere near clipping, nowhere near silence; the encoding's
    // ripple leaves it short of full scale still.
    const double peakDb = 20.0 * std::log10(clip.Peak());
    EXPECT_GT(peakDb, -3.5);
    EXPECT_LT(peakDb, -2.5);
    float decodedPeak = 0;
    for (const auto& c : w.channel) decodedPeak = std::max(decodedPeak, Peak(c));
    EXPECT_LT(20.0 * std::log10(decodedPeak), -1.0);
    // And what is heard is what was made: the coding noise stays far below the sound.
    if (w.Frames() != clip.Frames()) continue;
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
      const double made = clip.samples[i], heard = w.channel[i % w.channels][i / w.channels];
      signal += made * made;
      noise += (heard - made) * (heard - made);
    }
    EXPECT_GT(10.0 * std::log10(signal / noise), 15.0) << "signal to coding noise, dB";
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

TEST(SoundSynthToolkit, OggWriterClampsAndRefusesWhatItCannotStore) {
  Clip clip = Clip::Mono("edge", 0.2);
  for (std::size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = (i / 500) % 2 ? 3.0f : -3.0f;
  clip.samples[100] = NAN;
  clip.samples[101] = INFINITY;
  const std::string bytes = OggWriter::Encode(clip, OggWriter::kEffectQuality);
  EXPECT_EQ(bytes, OggWriter::Encode(clip, OggWriter::kEffectQuality)) << "the same clip encodes to the same bytes";
  const auto wav = DecodeBytes(bytes);
  ASSERT_TRUE(wav.has_value());
  EXPECT_EQ(wav->Frames(), clip.Frames());
  for (float s : wav->channel[0]) ASSERT_TRUE(std::isfinite(s) && std::abs(s) <= 1.0f);
  // A square wave at full scale, not silence: the out-of-range samples were clamped, not dropped.
  EXPECT_GT(Peak(wav->channel[0]), 0.7f);

  Clip odd = clip;
  odd.channels = 2;
  odd.samples.resize(7);  // seven samples are not whole stereo frames
  EXPECT_THROW(OggWriter::Encode(odd, OggWriter::kMusicQuality), std::invalid_argument);
  Clip many = clip;
  many.channels = 3;
  EXPECT_THROW(OggWriter::Encode(many, OggWriter::kMusicQuality), std::invalid_argument);
  Clip empty = clip;
  empty.samples.clear();
  EXPECT_THROW(OggWriter::Encode(empty, OggWriter::kEffectQuality), std::invalid_argument);

  // The reader refuses what is not a Vorbis stream.
  EXPECT_FALSE(DecodeBytes("OggS not really").has_value());
  EXPECT_FALSE(DecodeBytes(bytes.substr(0, 40)).has_value());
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
