/*
 * Checks URLs before a transfer starts, reports how far a request has come, and builds query
 * strings whose keys and values cannot break the URL's structure. It touches no network: a
 * transport calls WebRefusal first and fills the request fields that Progress reads.
 */
#include "engine/Web.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/WebRefusal.h"

// What both transports share: the URL rules, the query builder, progress. The transfers
// themselves are WebCurl.cpp's (desktop) or WebFetch.cpp's (the browser's fetch).

namespace engine {
namespace {

bool IsUnreservedByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string WebRefusal(std::string_view url) {
  // The bytes are read as unsigned, so UTF-8 bytes of 0x80 and up pass instead of turning negative
  // and failing the <= 0x20 test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return "the URL holds a space or a control character";
  const auto sep = url.find("://");
  if (sep == std::string_view::npos || sep == 0) return "the URL has no scheme";
  std::string scheme(url.substr(0, sep));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  if (scheme != "http" && scheme != "https") return "scheme \"" + scheme + "\" is not allowed (http or https only)";
  if (sep + 3 >= url.size()) return "the URL has no host";
  return {};
}

float WebRequest::Progress() const {
  if (done_) return 1.0f;
  // -1 (unknown) and 0 both end here, which also keeps the division below from dividing by zero.
  if (expected_ <= 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(static_cast<double>(bytes_.size()) / static_cast<double>(expected_)));
}

Web& Web::Current() { return Runtime::Current().Global<Web>(); }

std::string Web::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (IsUnreservedByte(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      // High four bits first: a space, 0x20, becomes %20.
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0f]);
    }
  }
  return out;
}

std::string Web::BuildUrl(std::string_view base, const Query& query) {
  // Base "/p?x=1#top" with the pair q, "a b" gives "/p?x=1&q=a%20b#top".
  const auto hash = base.find('#');
  std::string_view head = base.substr(0, hash);
  std::string_view fragment = hash == std::string_view::npos ? std::string_view{} : base.substr(hash);
  std::string url(head);
  if (!query.empty()) {
    char sep = head.find('?') == std::string_view::npos ? '?' : '&';
    // Base already ends in a separator, so the first pair adds none; '\0' stands for that, and
    // later pairs still get '&'.
    if (!head.empty() && (head.back() == '?' || head.back() == '&')) sep = '\0';
    for (const auto& [key, value] : query) {
      if (sep) url.push_back(sep);
      sep = '&';
      url += PercentEncode(key);
      url.push_back('=');
      url += PercentEncode(value);
    }
  }
  url += fragment;
  return url;
}

}  // namespace engine
