/*
 * Runs HTTP GETs on one libcurl multi handle, without blocking the frame. Get checks the URL, sets
 * up an easy handle and queues it; data moves only when Poll runs, which then passes finished
 * transfers to Finish. Finish either lets FollowRedirect queue the same handle again or settles
 * the request and frees the transfer. The Transfer and the caller share the request object, and
 * transfers_ owns what is in flight, so a request is done once its transfer has left that list.
 */
#ifndef __EMSCRIPTEN__
// The desktop transport: libcurl's multi interface, moved forward once a frame.

#include "engine/Web.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/WebRefusal.h"

namespace engine {
namespace {

void EnsureCurlReady() {
  // curl_global_init is not safe to race with itself; one call for the whole process, never
  // undone (libcurl needs no clean-up at exit).
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* AsMulti(void* multi) { return static_cast<CURLM*>(multi); }

std::string FormatSeconds(double s) { return fmt::format("{:g}", s); }

// Other 3xx codes, such as 304, are not followed and end as a plain HTTP status error in Finish.
bool IsRedirectStatus(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// "scheme://host:port" of url, lower-cased, with the scheme's default port filled in; empty when
// url does not parse.
std::string OriginOf(const std::string& url) {
  CURLU* parsed = curl_url();
  if (!parsed) return {};
  std::string origin;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
      origin = fmt::format("{}://{}:{}", scheme, host, port);
    // curl_free accepts null, so these calls also fit the case where an earlier lookup failed and
    // the later ones never ran.
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(parsed);
  std::transform(origin.begin(), origin.end(), origin.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return origin;
}

}  // namespace

// libcurl keeps raw pointers to this object (write data, error buffer, private pointer), so its
// address must not change while the handle lives; transfers_ therefore holds it by unique_ptr.
// There is no destructor to release easy: whoever drops a Transfer must clean up the handle first,
// as Finish and Cancel do.
struct Web::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<WebRequest> request;
  WebOptions options;
  int redirectsLeft = 0;
  bool overCap = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
    auto* self = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    std::string& bytes = self->request->bytes_;
    // Compares with the room left rather than adding, so the sum cannot overflow, and the min
    // keeps the subtraction from wrapping. With a cap of 100 and 90 bytes held, a chunk of 10 fits
    // and one of 20 aborts.
    if (length > self->options.maxBytes - std::min(bytes.size(), self->options.maxBytes)) {
      // Lets Finish tell this deliberate abort from another write error.
      self->overCap = true;
      return 0;  // anything but length makes libcurl abort the transfer
    }
    bytes.append(data, length);
    return length;
  }
};

Web::Web() {
  // The global set-up has to come before the first multi handle is made.
  EnsureCurlReady();
  multi_ = curl_multi_init();
  if (!multi_) Log::Error("web: libcurl could not start; every request will fail");
}

Web::~Web() {
  while (!transfers_.empty()) Cancel(transfers_.back()->request);
  // The easy handles are gone by now: each Cancel above detached and freed one, as libcurl wants
  // before the multi handle is closed.
  if (multi_) curl_multi_cleanup(AsMulti(multi_));
}

// Never returns null: a failure on the way gives a request that is already done and carries its
// reason, so callers poll both cases alike.
std::shared_ptr<WebRequest> Web::Get(std::string url, WebOptions options) {
  auto request = std::make_shared<WebRequest>();
  request->url_ = std::move(url);
  auto fail = [&](std::string why) {
    request->done_ = true;
    request->error_ = std::move(why);
    Log::Warn("web: GET refused: {}", request->error_);
    return request;
  };
  if (std::string why = WebRefusal(request->url_); !why.empty()) return fail(std::move(why));
  if (!multi_) return fail("libcurl is not available");

  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->options = options;
  transfer->options.maxRedirects = std::max(0, options.maxRedirects);
  transfer->redirectsLeft = transfer->options.maxRedirects;
  CURL* easy = curl_easy_init();
  if (!easy) return fail("libcurl could not create a transfer");
  transfer->easy = easy;

  // A timeout of zero means "never" to libcurl; a transfer always ends.
  const double seconds = std::isfinite(options.timeoutSeconds) ? options.timeoutSeconds : 30.0;
  // Clamped before the cast so the value fits a long: 0 or a negative time becomes 1 ms, 30 s
  // becomes 30000, and the ceiling is one day.
  const long timeoutMs = static_cast<long>(std::clamp(seconds * 1000.0, 1.0, 24.0 * 3600.0 * 1000.0));

  curl_easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed here, not by libcurl, so that each one is checked against the
  // origin of the request first (see Finish).
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Refuses an announced body over the cap before it arrives; OnWrite catches the unannounced.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(
                                                        std::min<std::size_t>(options.maxBytes, INT64_MAX)));
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "tallowfen/" TALLOWFEN_VERSION);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnWrite);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  // Poll gets from a finished easy handle back to its Transfer through this pointer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

  if (curl_multi_add_handle(AsMulti(multi_), easy) != CURLM_OK) {
    // The transfer is not in transfers_ yet, so neither Finish nor Cancel would free the handle.
    curl_easy_cleanup(easy);
    return fail("libcurl could not queue the transfer");
  }
  // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to libcurl above
  // stay valid.
  transfers_.push_back(std::move(transfer));
  return request;
}

void Web::Poll() {
  // A use count of 1 in the loop below means that only the Transfer still holds the request. That
  // loop runs backwards because Cancel erases the entry it is at.
  if (transfers_.empty() || !multi_) return;

  // Nobody holds these any more: stop downloading for no one.
  for (std::size_t i = transfers_.size(); i-- > 0;)
    if (transfers_[i]->request.use_count() == 1) Cancel(transfers_[i]->request);
  if (transfers_.empty()) return;

  int running = 0;
  // An error here concerns the multi handle as a whole, so the transfers all end. Each Finish
  // erases one, since a code other than CURLE_OK never follows a redirect, and so the loop
  // terminates.
  if (const CURLMcode rc = curl_multi_perform(AsMulti(multi_), &running); rc != CURLM_OK) {
    Log::Error("web: libcurl failed: {}", curl_multi_strerror(rc));
    while (!transfers_.empty()) Finish(*transfers_.back(), CURLE_FAILED_INIT);
    return;
  }

  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(AsMulti(multi_), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
    // Finish detaches the easy handle, after which libcurl no longer guarantees the message; the
    // result is passed by value and message is not read again.
    if (transfer) Finish(*transfer, static_cast<int>(message->data.result));
  }

  // Runs after the finished transfers have been erased, so their handles are not touched. An
  // unknown length arrives as -1, which Progress shows as 0.
  for (auto& transfer : transfers_) {
    curl_off_t length = -1;
    if (curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
      transfer->request->expected_ = static_cast<std::int64_t>(length);
  }
}

// When false comes back with refusal still empty, the response named no location, and Finish
// reports the bare status, for example "HTTP status 302".
bool Web::FollowRedirect(Transfer& transfer, std::string& refusal) {
  char* raw = nullptr;
  if (curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &raw) != CURLE_OK || !raw) return false;
  // The string belongs to the easy handle, so it is copied before that handle is changed.
  // request->url_ keeps the first URL, so every hop is compared with the server asked at the
  // start.
  const std::string location = raw;
  // A redirect may only lead elsewhere on the server asked: same scheme (so https never falls
  // back to http), same host, same port. Anything else would let the answer come from a server
  // nobody configured.
  if (OriginOf(location) != OriginOf(transfer.request->url_)) {
    refusal = fmt::format("redirect to {} refused: not on the server asked", location);
    return false;
  }
  // With maxRedirects 5, five hops are followed and the sixth is refused; with 0 the first one is.
  if (transfer.redirectsLeft <= 0) {
    refusal = fmt::format("more than {} redirects", transfer.options.maxRedirects);
    return false;
  }
  --transfer.redirectsLeft;
  CURLM* multi = AsMulti(multi_);
  // A handle that has finished starts again only after it is removed from the multi handle and
  // added back.
  curl_multi_remove_handle(multi, transfer.easy);
  // Drops the body of the redirect response, or the next one would be appended to it and count
  // against the cap.
  transfer.request->bytes_.clear();
  transfer.request->expected_ = -1;
  curl_easy_setopt(transfer.easy, CURLOPT_URL, location.c_str());
  if (curl_multi_add_handle(multi, transfer.easy) != CURLM_OK) {
    refusal = "libcurl could not queue the redirected transfer";
    return false;
  }
  return true;
}

void Web::Finish(Transfer& transfer, int curlCode) {
  WebRequest& request = *transfer.request;
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  request.status_ = status;
  const auto code = static_cast<CURLcode>(curlCode);
  std::string refusedRedirect;
  if (code == CURLE_OK && !transfer.overCap && IsRedirectStatus(status) && FollowRedirect(transfer, refusedRedirect))
    return;  // the same transfer goes on with the new location
  // The order of these tests matters: a refused redirect arrives with CURLE_OK, and an overrun in
  // OnWrite arrives as a general write error, so both are tested before the plain code.
  if (!refusedRedirect.empty()) {
    request.error_ = refusedRedirect;
  } else if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    request.error_ = fmt::format("the response is larger than the limit of {} bytes", transfer.options.maxBytes);
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    request.error_ = fmt::format("timed out after {} s", FormatSeconds(transfer.options.timeoutSeconds));
  } else if (code != CURLE_OK) {
    request.error_ = curl_easy_strerror(code);
    if (transfer.errorBuffer[0]) request.error_ += std::string(": ") + transfer.errorBuffer;
  } else if (status < 200 || status > 299) {
    request.error_ = fmt::format("HTTP status {}", status);
  }
  // Set after error_, and the log line comes before the erase below, which may destroy the request
  // along with the transfer.
  request.done_ = true;
  if (!request.error_.empty()) Log::Warn("web: GET {} failed: {}", request.url_, request.error_);

  curl_multi_remove_handle(AsMulti(multi_), transfer.easy);
  curl_easy_cleanup(transfer.easy);
  auto it = std::find_if(transfers_.begin(), transfers_.end(),
                         [&](const auto& owned) { return owned.get() == &transfer; });
  if (it != transfers_.end()) transfers_.erase(it);  // transfer is gone after this line
}

void Web::Cancel(const std::shared_ptr<WebRequest>& request) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(),
                         [&](const auto& owned) { return owned->request == request; });
  if (it == transfers_.end()) return;
  // The argument may be a reference to this transfer's own request, as in Poll and the destructor.
  // Holding the transfer in a local keeps it valid to the end of the function after the erase.
  std::unique_ptr<Transfer> transfer = std::move(*it);
  transfers_.erase(it);
  if (multi_) curl_multi_remove_handle(AsMulti(multi_), transfer->easy);
  curl_easy_cleanup(transfer->easy);
  transfer->request->done_ = true;
  transfer->request->error_ = "cancelled";
}

std::size_t Web::InFlight() const { return transfers_.size(); }

}  // namespace engine

#endif  // !__EMSCRIPTEN__
