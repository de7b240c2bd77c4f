/*
 * Splits text into tags and plain pieces, pairs the tags, then walks the tokens with a stack of
 * styles to build the runs. Matching must come before the walk, because an opening tag can only be
 * applied once its closing tag is known to exist. Unpaired tags go through the same path as plain
 * text.
 */
#include "engine/ui/RichText.h"

#include <optional>

namespace engine {
namespace {

enum class TagKind { Color, Bold, Italic };

struct Token {
  bool isTag = false;
  bool closing = false;
  TagKind kind = TagKind::Color;
  Color color{1.0f};
  // A view into the caller's text, which must outlive the tokens; the runs copy it into their own
  // strings.
  std::string_view raw;
  bool matched = false;
};

// A tag starting at text[pos] ('<'), or none when what follows is not one we know.
std::optional<Token> ReadTag(std::string_view text, std::size_t pos) {
  // Takes the nearest '>'. In "a < b <b>" the first '<' yields the body " b <b", which is no known
  // tag, so Tokenize steps one character on and still finds "<b>".
  const std::size_t end = text.find('>', pos);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view raw = text.substr(pos, end - pos + 1);
  std::string_view body = raw.substr(1, raw.size() - 2);
  Token t;
  t.isTag = true;
  t.raw = raw;
  if (!body.empty() && body.front() == '/') {
    t.closing = true;
    body.remove_prefix(1);
  }
  if (body == "b") {
    t.kind = TagKind::Bold;
  } else if (body == "i") {
    t.kind = TagKind::Italic;
  } else if (t.closing && body == "color") {
    t.kind = TagKind::Color;
  } else if (!t.closing && body.starts_with("color=")) {
    std::string_view value = body.substr(6);
    // The value may be quoted with either mark. The length check stops a lone quote from counting
    // as both its start and its end.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    const auto color = ParseHtmlColor(value);
    // An unreadable colour makes the whole tag plain text, and its closing tag then finds no
    // partner here.
    if (!color) return std::nullopt;
    t.kind = TagKind::Color;
    t.color = *color;
  } else {
    return std::nullopt;
  }
  return t;
}

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t textStart = 0;
  auto flushText = [&](std::size_t upTo) {
    if (upTo > textStart) tokens.push_back(Token{false, false, TagKind::Color, {}, text.substr(textStart, upTo - textStart)});
  };
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      if (auto tag = ReadTag(text, i)) {
        flushText(i);
        tokens.push_back(*tag);
        i += tag->raw.size();
        textStart = i;
        continue;
      }
    }
    ++i;
  }
  flushText(text.size());
  return tokens;
}

// Pairs each closing tag with the open tag of the same kind on top of the stack; whatever stays
// unpaired is shown as written.
void Match(std::vector<Token>& tokens) {
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (!t.isTag) continue;
    if (!t.closing) {
      open.push_back(i);
    } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
      tokens[open.back()].matched = true;
      t.matched = true;
      open.pop_back();
    }
  }
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool bold, bool italic) {
  std::vector<Token> tokens = Tokenize(text);
  Match(tokens);

  std::vector<TextRun> runs;
  std::vector<TextRun> styles{TextRun{"", baseColor, bold, italic}};
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    const TextRun& style = styles.back();
    // Pieces of equal look join up, so "a<b></b>b" gives the single run "ab".
    if (!runs.empty() && runs.back().color == style.color && runs.back().bold == style.bold &&
        runs.back().italic == style.italic) {
      runs.back().text += piece;
      return;
    }
    runs.push_back(TextRun{std::string(piece), style.color, style.bold, style.italic});
  };
  for (const Token& t : tokens) {
    if (!t.isTag || !t.matched) {
      append(t.raw);
      continue;
    }
    if (t.closing) {
      // Matched pairs are properly nested, so each pop removes the style its opening tag pushed
      // and the base style stays at the bottom.
      styles.pop_back();
      continue;
    }
    TextRun next = styles.back();
    switch (t.kind) {
      // Alpha is multiplied with the base colour's, not the enclosing tag's, so nested colours do
      // not fade each other: tag alpha 0.5 on base alpha 0.5 gives 0.25 at any depth.
      case TagKind::Color: next.color = Color(glm::vec3(t.color), t.color.a * baseColor.a); break;
      case TagKind::Bold: next.bold = true; break;
      case TagKind::Italic: next.italic = true; break;
    }
    styles.push_back(next);
  }
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  // Unpaired tags stay in the result, since the parser returns them as text.
  for (const auto& run : ParseRichText(text, Colors::White)) out += run.text;
  return out;
}

}  // namespace engine
