// The report as one picture: win rate by level for every skill over the four chapters, the bow
// economy (coins a player of each skill has by each level against what the bows needed cost), and
// the duel win rates by stage.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "balance/BalanceReport.h"

namespace tallowfen::balance {
namespace {

// Draws a finished Report as a single SVG picture, written piece by piece to a stream without
// changing the report. WriteSvg opens the document and its styles, then calls the legend and the
// three panels from top to bottom. SVG paints in document order, so each panel writes its
// background and grid before its data. The two upper panels share LevelX, which puts a level at
// the same x in both, and Panel::Y turns values into heights. A skill's index in the report's list
// picks its colour, so it looks the same in every panel.
constexpr double kWidth = 1200, kHeight = 1080;
constexpr double kLeft = 80, kRight = 1160;
const char* const kSkillColours[] = {"#d1495b", "#edae49", "#66a182", "#2e4057", "#8d6a9f", "#00798c"};
const char* const kBand[] = {"#eef5e9", "#f7eedf", "#eaf1f7", "#f5e6e6"};

// Wraps round after six colours, so a seventh skill shares the first one's.
const char* Colour(std::size_t k) { return kSkillColours[k % std::size(kSkillColours)]; }

// Reads the source once and never rescans its output, so the ampersand in a fresh "&lt;" is not
// escaped again. Quotes pass unchanged: the result is for element text, not for attribute values.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

struct Panel {
  double top, bottom;
  // SVG y grows downwards, so zero sits at the bottom and max at the top: in a panel from 110 to
  // 430, a quarter of max gives 430 - 0.25 * 320 = 350. Values above max are not clamped.
  double Y(double v, double max) const { return bottom - (max > 0 ? v / max : 0) * (bottom - top); }
};

double LevelX(const Report& r, std::size_t index) {
  // Counts the gaps between levels, at least one, so a single level lands on the left edge instead
  // of dividing by zero. With five levels, index 1 is at 80 + 1080 / 4 = 350.
  const double n = std::max<double>(1, static_cast<double>(r.campaign.levels.size()) - 1);
  return kLeft + (kRight - kLeft) * static_cast<double>(index) / n;
}

// Paints one band per run of neighbouring levels with the same chapter, so it relies on the levels
// being grouped by chapter.
void ChapterBands(const Report& r, const Panel& p, std::ostream& out, bool names) {
  const auto& levels = r.campaign.levels;
  std::size_t i = 0;
  while (i < levels.size()) {
    std::size_t j = i;
    while (j + 1 < levels.size() && levels[j + 1].chapter == levels[i].chapter) ++j;
    // Inner borders lie halfway between the last level of one chapter and the first of the next,
    // so bands meet without a gap; the outer ones stop at the plot's edges.
    const double x0 = i == 0 ? kLeft : (LevelX(r, i - 1) + LevelX(r, i)) / 2;
    const double x1 = j + 1 >= levels.size() ? kRight : (LevelX(r, j) + LevelX(r, j + 1)) / 2;
    out << fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="{}"/>)", x0, p.top,
                       x1 - x0, p.bottom - p.top, kBand[(levels[i].chapter - 1 + 4) % 4])
        << "\n";
    if (names)
      out << fmt::format(R"(<text x="{:.1f}" y="{:.1f}" class="band">Chapter {}</text>)", (x0 + x1) / 2,
                         p.top + 18, levels[i].chapter)
          << "\n";
    i = j + 1;
  }
}

// Draws ticks + 1 lines, zero and max included, so ticks must be above zero.
void Axis(const Panel& p, double max, const std::string& unit, int ticks, std::ostream& out) {
  for (int t = 0; t <= ticks; ++t) {
    const double v = max * t / ticks;
    const double y = p.Y(v, max);
    out << fmt::format(R"(<line x1="{}" y1="{:.1f}" x2="{}" y2="{:.1f}" class="grid"/>)", kLeft, y, kRight, y)
        << "\n";
    // The "%" unit also means that values are fractions: 0.25 is labelled 25%.
    out << fmt::format(R"(<text x="{}" y="{:.1f}" class="tick">{}{}</text>)", kLeft - 8, y + 4,
                       unit == "%" ? fmt::format("{:.0f}", v * 100) : fmt::format("{:.0f}", v), unit)
        << "\n";
  }
}

void Legend(const Report& r, double y, std::ostream& out) {
  // Starts far enough left for the last entry to end at the right edge: four skills start at 1160
  // - 520 = 640.
  double x = kRight - 130.0 * static_cast<double>(r.skills.size());
  for (std::size_t k = 0; k < r.skills.size(); ++k) {
    out << fmt::format(R"(<rect x="{:.0f}" y="{:.0f}" width="26" height="8" rx="4" fill="{}"/>)", x, y - 8,
                       Colour(k))
        << fmt::format(R"(<text x="{:.0f}" y="{:.0f}" class="legend">skill {}</text>)", x + 32, y,
                       SkillName(r.skills[k]))
        << "\n";
    x += 130;
  }
}

void WinRatePanel(const Report& r, std::ostream& out) {
  const Panel p{110, 430};
  out << R"(<text x="80" y="96" class="h2">Win rate by level (bonus levels, always won, shown as dots at the top)</text>)"
      << "\n";
  ChapterBands(r, p, out, true);
  Axis(p, 1.0, "%", 4, out);
  for (std::size_t k = 0; k < r.skills.size(); ++k) {
    std::string points;
    for (std::size_t i = 0; i < r.campaign.levels.size(); ++i) {
      const LevelFacts& level = r.campaign.levels[i];
      // A bonus level adds no point, so the line runs straight on to the next target level.
      if (level.bonus) continue;
      const LevelStats* s = r.Level(level.id, r.skills[k]);
      points += fmt::format("{:.1f},{:.1f} ", LevelX(r, i), p.Y(s ? s->winRate : 0, 1.0));
    }
    out << fmt::format(R"(<polyline points="{}" fill="none" stroke="{}" stroke-width="2.2" stroke-linejoin="round"/>)",
                       points, Colour(k))
        << "\n";
  }
  // Drawn after the curves at a fixed height; these dots are not on the percentage scale.
  for (std::size_t i = 0; i < r.campaign.levels.size(); ++i)
    if (r.campaign.levels[i].bonus)
      out << fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="3" fill="#b8a06a"/>)", LevelX(r, i), p.top + 30)
          << "\n";
}

void EconomyPanel(const Report& r, std::ostream& out) {
  const Panel p{500, 780};
  out << R"(<text x="80" y="486" class="h2">Bow economy: coins earned before each level (one win per level) against the bows it needs</text>)"
      << "\n";
  // Starting at 1 keeps the scale above zero when there are no steps, and rounding up then gives
  // 1000. A peak of 3400 gives 4000, with grid lines every 1000.
  double max = 1;
  for (const EconomyStep& e : r.economy) max = std::max({max, e.coinsBefore, static_cast<double>(e.bowsCost)});
  max = std::ceil(max / 1000.0) * 1000.0;
  ChapterBands(r, p, out, false);
  Axis(p, max, "", 4, out);
  for (std::size_t k = 0; k < r.skills.size(); ++k) {
    // Only reached steps add points, which is what ends a curve early. Skills are floats, so they
    // are matched within a tolerance.
    std::string reached;
    for (std::size_t i = 0; i < r.campaign.levels.size(); ++i)
      for (const EconomyStep& e : r.economy)
        if (e.reached && e.levelId == r.campaign.levels[i].id && std::fabs(e.skill - r.skills[k]) < 1e-4f)
          reached += fmt::format("{:.1f},{:.1f} ", LevelX(r, i), p.Y(e.coinsBefore, max));
    out << fmt::format(R"(<polyline points="{}" fill="none" stroke="{}" stroke-width="2.2"/>)", reached, Colour(k))
        << "\n";
  }
  // What the bows needed so far cost, as steps.
  std::string steps;
  // One skill is enough here, since the cost of needed bows does not depend on skill. Steps that
  // were not reached count too, so the line spans the whole campaign.
  const EconomyStep* prev = nullptr;
  for (std::size_t i = 0; i < r.campaign.levels.size(); ++i)
    for (const EconomyStep& e : r.economy)
      if (e.levelId == r.campaign.levels[i].id && std::fabs(e.skill - r.skills.front()) < 1e-4f) {
        // On a price change, a point at the old height and the new x comes first, so the line
        // rises vertically instead of sloping from the previous level.
        if (prev && prev->bowsCost != e.bowsCost)
          steps += fmt::format("{:.1f},{:.1f} ", LevelX(r, i), p.Y(prev->bowsCost, max));
        steps += fmt::format("{:.1f},{:.1f} ", LevelX(r, i), p.Y(e.bowsCost, max));
        prev = &e;
      }
  if (!r.skills.empty())
    out << fmt::format(R"(<polyline points="{}" fill="none" stroke="#222" stroke-width="2.5" stroke-dasharray="7 5"/>)",
                       steps)
        << "\n";
  out << R"(<text x="1150" y="772" class="note">dashed: price of the bows needed so far · a line ends where that skill stops winning</text>)"
      << "\n";
}

void DuelPanel(const Report& r, std::ostream& out) {
  const Panel p{860, 1020};
  out << R"(<text x="80" y="846" class="h2">Duel win rate by stage</text>)" << "\n";
  // Returning here also keeps the group width below from dividing by zero.
  if (r.campaign.duels.empty()) {
    out << R"(<text x="80" y="900" class="sub">no duel stages were played</text>)" << "\n";
    return;
  }
  Axis(p, 1.0, "%", 2, out);
  const double groupWidth = (kRight - kLeft) / static_cast<double>(r.campaign.duels.size());
  // The bars of a stage share 70% of its width, up to 40 each. Six stages and four skills give
  // groups of 180, bars of 31.5 and a margin of 27 on both sides.
  const double bar = std::min(40.0, groupWidth * 0.7 / std::max<std::size_t>(1, r.skills.size()));
  for (std::size_t d = 0; d < r.campaign.duels.size(); ++d) {
    const DuelFacts& duel = r.campaign.duels[d];
    const double x0 = kLeft + groupWidth * d + (groupWidth - bar * r.skills.size()) / 2;
    for (std::size_t k = 0; k < r.skills.size(); ++k)
      for (const DuelStats& s : r.duels)
        if (s.stage == duel.id && std::fabs(s.skill - r.skills[k]) < 1e-4f) {
          const double y = p.Y(s.winRate, 1.0);
          out << fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" rx="4" fill="{}"/>)",
                             x0 + bar * k + 2, y, bar - 4, std::max(0.0, p.bottom - y), Colour(k))
              << "\n";
        }
    out << fmt::format(R"(<text x="{:.1f}" y="{:.1f}" class="band">{} {}</text>)", kLeft + groupWidth * (d + 0.5),
                       p.bottom + 20, duel.id, Escape(duel.name))
        << "\n";
  }
}

}  // namespace

void WriteSvg(const Report& r, std::ostream& out) {
  // The style sheet is streamed as it is, because fmt would read its braces as replacement fields.
  out << fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)",
                     kWidth, kHeight)
      << "\n"
      << R"(<style>
text { font-family: 'DejaVu Sans', sans-serif; fill: #2b2b2b; }
.h1 { font-size: 24px; font-weight: bold; }
.h2 { font-size: 15px; font-weight: bold; }
.sub { font-size: 13px; fill: #666; }
.tick { font-size: 11px; text-anchor: end; fill: #777; }
.band { font-size: 13px; text-anchor: middle; fill: #555; }
.legend { font-size: 13px; }
.note { font-size: 11px; text-anchor: end; fill: #777; }
.grid { stroke: #d9d9d9; stroke-width: 1; }
</style>
)";
  out << fmt::format(R"(<rect width="{}" height="{}" rx="18" fill="#fbfaf6"/>)", kWidth, kHeight) << "\n";
  out << R"(<text x="80" y="40" class="h1">tallowfen campaign balance</text>)" << "\n";
  out << fmt::format(R"(<text x="80" y="62" class="sub">{} rounds played by the built-in player, {} seeds per level and skill{}</text>)",
                     r.rounds, r.seeds, r.unfinished ? fmt::format(", {} unfinished", r.unfinished) : "")
      << "\n";
  Legend(r, 40, out);
  WinRatePanel(r, out);
  EconomyPanel(r, out);
  DuelPanel(r, out);
  out << "</svg>\n";
}

}  // namespace tallowfen::balance
