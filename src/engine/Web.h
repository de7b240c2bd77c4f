#pragma once
// Asynchronous HTTP(S) GET requests. Get() starts a transfer and hands back a request that the
// caller polls; Poll() (once per frame, from Runtime::Step) moves every transfer forward without
// blocking and without threads of our own. Every transfer has a wall-clock timeout (per hop) and
// a cap on the bytes it may receive, and speaks http or https only. It follows a bounded number
// of redirects, and only those that stay on the server asked (same scheme, host and port): a
// redirect elsewhere, https to http included, ends the request failed.
//
// The network keeps the wall clock: a timeout counts real seconds, not scaled game time, because
// the server does not care how fast the frames go.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct WebOptions {
  double timeoutSeconds = 30.0;           // whole transfer, connection included
  std::size_t maxBytes = 64u << 20;       // body bytes; more aborts the transfer with an error
  int maxRedirects = 5;                   // followed only on the same scheme, host and port
};

class WebRequest {
 public:
  const std::string& Url() const { return url_; }
  bool IsDone() const { return done_; }
  // Done, no transport error and an HTTP status of 200…299.
  bool Succeeded() const { return done_ && error_.empty(); }
  // Why it failed; empty while running and after success.
  const std::string& Error() const { return error_; }
  // The last HTTP status received (after redirects); 0 when no response came.
  long StatusCode() const { return status_; }
  // The body received so far (the whole body once done). A failed request may hold an error page.
  const std::string& Bytes() const { return bytes_; }
  // 0…1: received against the announced length; 1 once done, 0 while the length is unknown.
  float Progress() const;

 private:
  friend class Web;
  std::string url_;
  std::string bytes_;
  std::string error_;
  long status_ = 0;
  std::int64_t expected_ = -1;
  bool done_ = false;
};

class Web {
 public:
  using Query = std::vector<std::pair<std::string, std::string>>;

  Web();
  ~Web();  // cancels what is still in flight: those requests end failed with "cancelled"
  Web(const Web&) = delete;
  Web& operator=(const Web&) = delete;

  // The instance of the current Runtime.
  static Web& Current();

  // Starts a GET. A URL that is not http(s) or holds spaces or control characters never reaches
  // the network: the request comes back already done and failed.
  std::shared_ptr<WebRequest> Get(std::string url, WebOptions options = {});

  // Moves transfers forward and finishes the completed ones. Never blocks.
  void Poll();

  // Stops a transfer; the request ends failed with "cancelled". Done requests are left alone.
  void Cancel(const std::shared_ptr<WebRequest>& request);

  std::size_t InFlight() const;

  // base + "?" (or "&" when base already has a query) + key=value pairs joined by "&", each key
  // and value percent-encoded, inserted before a "#fragment" of base. Outside text in a value
  // can therefore never add a key, end the query or change the path.
  static std::string BuildUrl(std::string_view base, const Query& query);
  // Every byte outside A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex).
  static std::string PercentEncode(std::string_view text);

  // One transfer in flight, as the transport (libcurl, or the browser's fetch) keeps it.
  struct Transfer;

 private:
  void Finish(Transfer& transfer, int curlCode);
  // Restarts transfer at the location of its redirect when that stays on the origin asked;
  // false (with refusal set when it was refused rather than absent) otherwise.
  bool FollowRedirect(Transfer& transfer, std::string& refusal);

  void* multi_ = nullptr;  // CURLM*, kept out of the header so game code never sees libcurl
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
