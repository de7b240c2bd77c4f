#include "soundsynth/MusicClips.h"

#include <stdexcept>

#include "soundsynth/Composer.h"

namespace tallowfen::soundsynth {

// Gentle and unhurried: harp over a soft pad, barely any drums, so it can play for a long time
// behind the map and the shop.
Theme MenuTheme() {
  Theme t;
  t.name = "BGmenu";
  t.tonic = 65;  // F major
  t.mode = ScaleMode::Major;
  t.bpm = 84;
  t.bars = 8;
  t.chords = {0, 5, 3, 4};  // I vi IV V
  t.lead = Timbre::Harp;
  t.harmony = Timbre::Pad;
  t.bassLine = "r.......";
  t.kick = "x...............";
  t.shaker = "....x.......x...";
  t.echoBeats = 0.75;
  t.echoFeedback = 0.35f;
  t.seed = 11;
  return t;
}

Theme ChapterTheme(int chapter) {
  Theme t;
  switch (chapter) {
    case 1:  // meadow: flute over marimba, light and bright
      t.name = "BG1";
      t.tonic = 67;  // G major
      t.bpm = 100;
      t.bars = 8;
      t.chords = {0, 4, 5, 3};  // I V vi IV
      t.lead = Timbre::Flute;
      t.harmony = Timbre::Marimba;
      t.arpeggio = true;
      t.bassLine = "r...f.r.";
      t.kick = "x.......x.......";
      t.hat = "..x...x...x...x.";
      t.rim = "....x.......x...";
      t.echoBeats = 0.5;
      t.echoFeedback = 0.25f;
      t.seed = 21;
      break;
    case 2:  // dusk: electric piano in D dorian over a steady shaker
      t.name = "BG2";
      t.tonic = 62;  // D dorian
      t.mode = ScaleMode::Dorian;
      t.bpm = 92;
      t.bars = 8;
      t.chords = {0, 3, 6, 4};  // i IV VII v
      t.lead = Timbre::ElectricPiano;
      t.harmony = Timbre::Pad;
      t.bassLine = "r..r..f.";
      t.kick = "x.........x.....";
      t.shaker = "x.x.x.x.x.x.x.x.";
      t.rim = "....x.......x...";
      t.echoBeats = 0.75;
      t.echoFeedback = 0.3f;
      t.seed = 31;
      break;
    case 3:  // forest: marimba lead in A minor, driving bass
      t.name = "BG3";
      t.tonic = 69;  // A minor
      t.mode = ScaleMode::Minor;
      t.bpm = 112;
      t.bars = 12;
      t.chords = {0, 5, 2, 6};  // i VI III VII
      t.lead = Timbre::Marimba;
      t.harmony = Timbre::Pad;
      t.bassLine = "r.r.f.o.";
      t.kick = "x.......x.......";
      t.hat = "x.x.x.x.x.x.x.x.";
      t.rim = "....x.......x...";
      t.echoBeats = 0.5;
      t.echoFeedback = 0.2f;
      t.seed = 41;
      break;
    case 4:  // the final chapter: brass over harp arpeggios, the fastest of the four
      t.name = "BG4";
      t.tonic = 63;  // E-flat major
      t.bpm = 126;
      t.bars = 12;
      t.chords = {0, 3, 5, 4};  // I IV vi V
      t.lead = Timbre::Brass;
      t.harmony = Timbre::Harp;
      t.arpeggio = true;
      t.bassLine = "r.r.r.f.";
      t.kick = "x...x...x...x...";
      t.hat = "..x...x...x...x.";
      t.shaker = "x.x.x.x.x.x.x.xx";
      t.rim = "....x.......x...";
      t.echoBeats = 0.75;
      t.echoFeedback = 0.25f;
      t.seed = 51;
      break;
    default:
      throw std::invalid_argument("there is no chapter " + std::to_string(chapter));
  }
  return t;
}

Clip MakeBGmenu() { return Composer::Render(MenuTheme()); }
Clip MakeBG1() { return Composer::Render(ChapterTheme(1)); }
Clip MakeBG2() { return Composer::Render(ChapterTheme(2)); }
Clip MakeBG3() { return Composer::Render(ChapterTheme(3)); }
Clip MakeBG4() { return Composer::Render(ChapterTheme(4)); }

}  // namespace tallowfen::soundsynth
