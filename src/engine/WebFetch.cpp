#ifdef __EMSCRIPTEN__
// The browser's transport: emscripten's fetch, with the same refusals, timeout and byte cap as
// the desktop's. The browser calls back between frames; the callbacks only note what happened,
// and Poll() hands it to the requests, so a frame's handlers see a request finish in the frame's
// web pass as on the desktop. Redirects are the browser's to follow: it keeps them to what the
// page may reach (same-origin rules, no https page reading http).

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "engine/Web.h"
#include "engine/WebRefusal.h"

namespace engine {

struct Web::Transfer {
  emscripten_fetch_t* fetch = nullptr;
  std::shared_ptr<WebRequest> request;
  WebOptions options;
  // Set by the browser's callbacks, read by Poll().
  bool finished = false;
  bool overCap = false;
  double startedMs = 0.0;
  long status = 0;
  std::int64_t expected = -1;
  std::string bytes;
};

namespace {

Web::Transfer* TransferOf(emscripten_fetch_t* fetch) { return static_cast<Web::Transfer*>(fetch->userData); }

void OnDone(emscripten_fetch_t* fetch) {
  Web::Transfer* t = TransferOf(fetch);
  if (!t || t->finished) return;
  t->status = fetch->status;
  if (fetch->numBytes > t->options.maxBytes) {
    t->overCap = true;
  } else if (fetch->data && fetch->numBytes > 0) {
    t->bytes.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  }
  t->finished = true;
}

void OnProgress(emscripten_fetch_t* fetch) {
  Web::Transfer* t = TransferOf(fetch);
  if (!t || t->finished) return;
  if (fetch->totalBytes > 0) t->expected = static_cast<std::int64_t>(fetch->totalBytes);
  const std::uint64_t seen = fetch->dataOffset + fetch->numBytes;
  if (fetch->totalBytes > t->options.maxBytes || seen > t->options.maxBytes) {
    t->overCap = true;
    t->finished = true;  // Poll() closes the fetch, which aborts it
  }
}

}  // namespace

Web::Web() = default;

Web::~Web() {
  while (!transfers_.empty()) Cancel(transfers_.back()->request);
}

std::shared_ptr<WebRequest> Web::Get(std::string url, WebOptions options) {
  auto request = std::make_shared<WebRequest>();
  request->url_ = std::move(url);
  if (std::string why = WebRefusal(request->url_); !why.empty()) {
    request->done_ = true;
    request->error_ = std::move(why);
    Log::Warn("web: GET refused: {}", request->error_);
    return request;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->options = options;

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // A timeout of zero means "never" to the browser; a transfer always ends.
  attr.timeoutMSecs = static_cast<unsigned long>(std::max(1.0, options.timeoutSeconds * 1000.0));
  attr.userData = transfer.get();
  transfer->startedMs = emscripten_get_now();
  attr.onsuccess = &OnDone;
  attr.onerror = &OnDone;
  attr.onprogress = &OnProgress;
  attr.onreadystatechange = nullptr;
  transfer->fetch = emscripten_fetch(&attr, request->url_.c_str());
  if (!transfer->fetch) {
    request->done_ = true;
    request->error_ = "the browser could not start the request";
    Log::Warn("web: GET {} failed: {}", request->url_, request->error_);
    return request;
  }
  transfers_.push_back(std::move(transfer));
  return request;
}

void Web::Poll() {
  for (std::size_t i = 0; i < transfers_.size();) {
    Transfer& t = *transfers_[i];
    t.request->expected_ = t.expected;
    if (!t.finished) {
      ++i;
      continue;
    }
    WebRequest& request = *t.request;
    request.status_ = t.status;
    if (t.overCap) {
      request.error_ = fmt::format("the response is larger than the limit of {} bytes", t.options.maxBytes);
    } else if (t.status == 0) {
      // A timeout, a refused connection and a response the page may not read all arrive with no
      // status (the browser tells them apart only in its own console): the clock tells a timeout.
      const bool timedOut = emscripten_get_now() - t.startedMs >= t.options.timeoutSeconds * 1000.0 * 0.99;
      request.error_ = timedOut ? fmt::format("timed out after {:g} s", t.options.timeoutSeconds)
                                  : std::string("no response (the server is unreachable or refused the page)");
    } else if (t.status < 200 || t.status > 299) {
      request.error_ = fmt::format("HTTP status {}", t.status);
    }
    request.bytes_ = std::move(t.bytes);
    request.done_ = true;
    if (!request.error_.empty()) Log::Warn("web: GET {} failed: {}", request.url_, request.error_);
    t.fetch->userData = nullptr;
    emscripten_fetch_close(t.fetch);
    transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void Web::Cancel(const std::shared_ptr<WebRequest>& request) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(),
                         [&](const auto& owned) { return owned->request == request; });
  if (it == transfers_.end()) return;
  std::unique_ptr<Transfer> transfer = std::move(*it);
  transfers_.erase(it);
  transfer->fetch->userData = nullptr;
  emscripten_fetch_close(transfer->fetch);
  transfer->request->done_ = true;
  transfer->request->error_ = "cancelled";
}

std::size_t Web::InFlight() const { return transfers_.size(); }

}  // namespace engine

#endif  // __EMSCRIPTEN__
