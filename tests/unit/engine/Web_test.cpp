// Web requests against a tiny HTTP server on the loopback interface, polled through the frames
// of a headless Runtime; URL building and refused URLs.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Web.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/HttpTestServer.h"

namespace {

using ::testing::HasSubstr;
using Clock = std::chrono::steady_clock;
using test::CannedServer;

// Maps each path to a handler that writes the whole answer to the client's socket. /echo returns
// the target it was asked for, query included, which shows what really went over the wire. /loop
// points at itself, so only the client's redirect limit ends it.
std::map<std::string, CannedServer::Route> Routes() {
  using S = CannedServer;
  return {
      {"/manifest.json", [](S&, int fd, const std::string&) { S::Respond(fd, 200, "OK", "{\"dataversion\":101}"); }},
      {"/missing", [](S&, int fd, const std::string&) { S::Respond(fd, 404, "Not Found", "not here"); }},
      {"/echo", [](S&, int fd, const std::string& target) { S::Respond(fd, 200, "OK", target); }},
      {"/slow",
       [](S& server, int fd, const std::string&) {
         // Answers after 5 s, unless the client hangs up first.
         const auto until = Clock::now() + std::chrono::seconds(5);
         // The poll below waits 10 ms at most, so a stopping server is noticed quickly and not
         // held up for the full 5 s.
         while (Clock::now() < until && !server.Stopping()) {
           pollfd p{fd, POLLIN, 0};
           char byte;
           // A hang-up also makes the socket readable: recv then gives 0, or -1 on an error, and
           // the handler leaves without answering. A byte that does arrive is dropped and the wait
           // goes on.
           if (::poll(&p, 1, 10) > 0 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0) return;
         }
         S::Respond(fd, 200, "OK", "too late");
       }},
      {"/big", [](S&, int fd, const std::string&) { S::Respond(fd, 200, "OK", std::string(200000, 'b')); }},
      // No length announced: the body ends when the connection closes.
      {"/big-unannounced",
       [](S&, int fd, const std::string&) {
         // Without a Content-Length the client cannot refuse the body from its headers and has to
         // count what arrives: 50 * 4000 = 200000 bytes, as many as /big announces.
         S::Send(fd, "HTTP/1.0 200 OK\r\nConnection: close\r\n\r\n");
         for (int i = 0; i < 50; ++i) S::Send(fd, std::string(4000, 'u'));
       }},
      {"/hop", [](S&, int fd, const std::string&) { S::Respond(fd, 302, "Found", "", "Location: /manifest.json\r\n"); }},
      {"/loop", [](S&, int fd, const std::string&) { S::Respond(fd, 302, "Found", "", "Location: /loop\r\n"); }},
      {"/to-file", [](S&, int fd, const std::string&) { S::Respond(fd, 302, "Found", "", "Location: file:///etc/passwd\r\n"); }},
      // The same machine under another name is another server.
      {"/to-other-host",
       [](S& server, int fd, const std::string&) {
         std::string other = server.Url("/manifest.json");
         other.replace(other.find("127.0.0.1"), 9, "localhost");
         S::Respond(fd, 302, "Found", "", "Location: " + other + "\r\n");
       }},
      {"/to-https", [](S& server, int fd, const std::string&) {
         std::string secure = server.Url("/manifest.json");
         // Swaps the leading "http" alone, so scheme is the only difference from the server asked.
         secure.replace(0, 4, "https");
         S::Respond(fd, 301, "Moved", "", "Location: " + secure + "\r\n");
       }},
  };
}

class WebTest : public ::testing::Test {
 protected:
  // Runs before each test body, and so before a request is made. Both spellings are set because
  // HTTP clients differ in which one they read; the last argument overwrites a value already
  // there.
  void SetUp() override {
    // Loopback traffic must not be handed to a proxy from the environment.
    setenv("no_proxy", "127.0.0.1", 1);
    setenv("NO_PROXY", "127.0.0.1", 1);
  }

  // Frames until the request is done (each frame lets the server thread run a little).
  bool RunUntilDone(const std::shared_ptr<engine::WebRequest>& request, int maxFrames = 3000) {
    return backend.RunUntil(
        [&] {
          if (request->IsDone()) return true;
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          return false;
        },
        maxFrames);
  }

  // Destruction runs in reverse order: the runtime goes first and cancels what is still in flight,
  // while the server is still there.
  CannedServer server{Routes()};
  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend{runtime};
};

TEST_F(WebTest, AResponseArrivesThroughTheFramesNotInsideGet) {
  auto request = engine::Web::Current().Get(server.Url("/manifest.json"));
  EXPECT_FALSE(request->IsDone());
  EXPECT_FALSE(request->Succeeded());
  EXPECT_EQ(request->Progress(), 0.0f);
  ASSERT_TRUE(RunUntilDone(request));
  EXPECT_GT(backend.Frame(), 0u);
  EXPECT_TRUE(request->Succeeded());
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->StatusCode(), 200);
  EXPECT_EQ(request->Bytes(), "{\"dataversion\":101}");
  EXPECT_EQ(request->Progress(), 1.0f);
  EXPECT_EQ(engine::Web::Current().InFlight(), 0u);
}

TEST_F(WebTest, FailuresEndDoneWithAReason) {
  struct Case {
    const char* path;
    engine::WebOptions options;
    long status;
    const char* error;
  };
  // The status is that of the last answer received: 0 for /slow, which sent none in time, 200 for
  // bodies that grew too large after good headers, and the redirect's own code where it was not
  // followed. Errors are matched as substrings, since the text for /to-other-host goes on with a
  // port that is not fixed here.
  const Case cases[] = {
      {"/missing", {}, 404, "HTTP status 404"},
      {"/slow", {.timeoutSeconds = 0.3}, 0, "timed out after 0.3 s"},
      {"/big", {.maxBytes = 100000}, 200, "larger than the limit of 100000 bytes"},
      {"/big-unannounced", {.maxBytes = 100000}, 200, "larger than the limit of 100000 bytes"},
      {"/loop", {.maxRedirects = 3}, 302, "more than 3 redirects"},
      {"/to-file", {}, 302, "redirect to file:///etc/passwd refused: not on the server asked"},
      {"/to-other-host", {}, 302, "redirect to http://localhost:"},
      {"/to-https", {}, 301, "refused: not on the server asked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto started = Clock::now();
    auto request = engine::Web::Current().Get(server.Url(c.path), c.options);
    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_THAT(request->Error(), HasSubstr(c.error));
    EXPECT_EQ(request->StatusCode(), c.status);
    // An oversized body must not leave more than the limit in memory, even when its length was not
    // announced.
    EXPECT_LE(request->Bytes().size(), c.options.maxBytes);
    // The server would answer after 5 s, so ending within 4 s shows that the client's own timeout
    // of 0.3 s ended the wait. The gap leaves room for a slow machine.
    if (std::string(c.path) == "/slow") {
      EXPECT_LT(Clock::now() - started, std::chrono::seconds(4));
    }
  }
  EXPECT_EQ(engine::Web::Current().InFlight(), 0u);
}

TEST_F(WebTest, ARedirectToAnotherPortIsRefusedAndThatServerNeverAsked) {
  // Same address but another port, which counts as another server. It is declared before the
  // routes that capture it by reference and before the server that runs them, so it outlives both.
  CannedServer other{Routes()};
  std::map<std::string, CannedServer::Route> routes = {
      {"/away", [&other](CannedServer&, int fd, const std::string&) {
         CannedServer::Respond(fd, 307, "Temporary Redirect", "", "Location: " + other.Url("/manifest.json") + "\r\n");
       }}};
  CannedServer first{routes};
  auto request = engine::Web::Current().Get(first.Url("/away"));
  ASSERT_TRUE(RunUntilDone(request));
  EXPECT_FALSE(request->Succeeded());
  EXPECT_THAT(request->Error(), HasSubstr("not on the server asked"));
  // Targets() lists what this server was asked for; an empty list shows the redirect was refused
  // before a request went out, not after the answer was read.
  EXPECT_TRUE(other.Targets().empty());
}

TEST_F(WebTest, RedirectsAreFollowedUpToTheLimit) {
  auto followed = engine::Web::Current().Get(server.Url("/hop"));
  // Both requests are in flight together and differ only in their limit. With a limit of 0 the
  // first redirect is already one too many, and its 302 stays as the status.
  auto refused = engine::Web::Current().Get(server.Url("/hop"), {.maxRedirects = 0});
  ASSERT_TRUE(RunUntilDone(followed));
  ASSERT_TRUE(RunUntilDone(refused));
  EXPECT_TRUE(followed->Succeeded());
  EXPECT_EQ(followed->Bytes(), "{\"dataversion\":101}");
  EXPECT_FALSE(refused->Succeeded());
  EXPECT_EQ(refused->StatusCode(), 302);
}

TEST_F(WebTest, OutsideTextInTheQueryReachesTheServerAsOneValue) {
  // Unencoded, '&' would start a second parameter, '#' would cut the query off and CR LF would end
  // the request line. Encoded, "1&dataversion=999" becomes "1%26dataversion%3D999" and stays one
  // value.
  const std::string hostile = "1&dataversion=999 #/../x?y=\r\nHost: evil";
  const std::string url = engine::Web::BuildUrl(server.Url("/echo"), {{"name", "tallowfen"}, {"chanal", hostile}});
  auto request = engine::Web::Current().Get(url);
  ASSERT_TRUE(RunUntilDone(request));
  ASSERT_TRUE(request->Succeeded()) << request->Error();
  EXPECT_EQ(request->Bytes(), "/echo?name=tallowfen&chanal=1%26dataversion%3D999%20%23%2F..%2Fx%3Fy%3D%0D%0AHost%3A%20evil");
}

// The URL is taken by value because the coroutine keeps its own copy across suspensions. The two
// pointers refer to the caller's variables, which must live until finished is set. That happens on
// failure too, so a waiter does not hang; reply is then left untouched.
engine::Routine CheckVersion(std::string url, std::string* reply, bool* finished) {
  auto request = engine::Web::Current().Get(std::move(url));
  while (!request->IsDone()) co_await engine::WaitSeconds(0.02);
  // Written before finished is set, because the waiter reads reply as soon as it sees the flag.
  if (request->Succeeded()) *reply = request->Bytes();
  *finished = true;
}

TEST_F(WebTest, ARoutineCanWaitForARequestInGameTime) {
  // An empty component is enough: it is only needed to start the routine on.
  struct Host : engine::Component {};
  auto* host = engine::Node::Create("updater")->AddComponent<Host>();
  std::string reply;
  bool finished = false;
  host->StartRoutine(CheckVersion(server.Url("/manifest.json"), &reply, &finished));
  ASSERT_TRUE(backend.RunUntil(
      [&] {
        // Without the sleep, 3000 frames could pass before the server thread has answered, since
        // frames here do not wait for real time.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return finished;
      },
      3000));
  EXPECT_EQ(reply, "{\"dataversion\":101}");
}

TEST_F(WebTest, RequestsInFlightAreCancelledWhenAbandonedOrWhenTheRuntimeGoes) {
  std::shared_ptr<engine::WebRequest> kept;
  {
    // A second runtime takes over as the current one inside this block, so both requests belong to
    // it and its destruction can be observed from outside.
    engine::Runtime inner;
    engine::headless::HeadlessBackend innerBackend{inner};
    kept = engine::Web::Current().Get(server.Url("/slow"));
    engine::Web::Current().Get(server.Url("/slow"));  // nobody keeps this one
    EXPECT_EQ(engine::Web::Current().InFlight(), 2u);
    // Dropping the last pointer does not cancel at once: the count is still 2 before these frames
    // and falls to 1 during them.
    innerBackend.RunFrames(3);
    EXPECT_EQ(engine::Web::Current().InFlight(), 1u);
    EXPECT_FALSE(kept->IsDone());
  }
  // The request outlives its runtime because the test still holds it. The runtime's destruction
  // marked it done, so code that polls IsDone() does not wait forever.
  EXPECT_TRUE(kept->IsDone());
  EXPECT_FALSE(kept->Succeeded());
  EXPECT_EQ(kept->Error(), "cancelled");

  auto stopped = engine::Web::Current().Get(server.Url("/slow"));
  backend.RunFrames(2);
  // Cancelling takes effect inside the call; no frame runs before the checks below.
  engine::Web::Current().Cancel(stopped);
  EXPECT_TRUE(stopped->IsDone());
  EXPECT_EQ(stopped->Error(), "cancelled");
  EXPECT_EQ(engine::Web::Current().InFlight(), 0u);
}

TEST(WebUrl, OnlyHttpAndHttpsUrlsWithoutSpacesOrControlsAreSent) {
  engine::Runtime runtime;
  // Covers schemes that are not allowed, a missing or empty scheme, a missing host, a space, a
  // line break and an empty string. Each is refused inside Get, so the request comes back done
  // without a frame and is not counted as in flight.
  const char* refused[] = {
      "file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "127.0.0.1/manifest.json", "://x",
      "http://", "http://127.0.0.1/a b", "http://127.0.0.1/a\r\nHost: x", "javascript:alert(1)", "",
  };
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    auto request = engine::Web::Current().Get(url);
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_FALSE(request->Error().empty());
  }
  EXPECT_EQ(engine::Web::Current().InFlight(), 0u);
  // The message names the scheme in lower case, so it is normalised before the comparison.
  EXPECT_THAT(engine::Web::Current().Get("FILE:///etc/passwd")->Error(), HasSubstr("\"file\" is not allowed"));
  // Case does not matter for the schemes that are allowed.
  auto upper = engine::Web::Current().Get("HTTPS://127.0.0.1:1/");
  // Not done means accepted, since a refused URL is done on return. No frame runs, so it does not
  // matter whether anything listens on that port.
  EXPECT_FALSE(upper->IsDone());
}

TEST(WebUrl, BuildUrlEncodesEveryKeyAndValueAndKeepsTheirOrder) {
  struct Case {
    std::string base;
    engine::Web::Query query;
    std::string expected;
  };
  // Letters, digits and "-._~" stay as they are; other bytes become %XX in upper case, one at a
  // time, so a two-byte character gives two groups and the invalid UTF-8 byte 0xFF still gives
  // %FF. The later cases cover joining: '&' after an existing query, no extra separator after a
  // bare '?', the query placed before a '#' fragment, and the base unchanged when there are no
  // pairs.
  const Case cases[] = {
      {"https://up.example/request.php",
       {{"name", "tallowfen"}, {"packagename", "com.brackwell.tallowfen.free"}, {"chanal", "ios"},
        {"versioncode", "100"}, {"dataversion", "0"}},
       "https://up.example/request.php?name=tallowfen&packagename=com.brackwell.tallowfen.free&chanal=ios"
       "&versioncode=100&dataversion=0"},
      {"http://h/p", {{"a b", "c&d=e"}}, "http://h/p?a%20b=c%26d%3De"},
      {"http://h/p", {{"k", "unreserved-._~AZaz09"}}, "http://h/p?k=unreserved-._~AZaz09"},
      {"http://h/p", {{"k", "+%/?#[]@!$'()*,;"}}, "http://h/p?k=%2B%25%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B"},
      {"http://h/p", {{"k", "\xC3\xA9\x01\x7f\xff"}}, "http://h/p?k=%C3%A9%01%7F%FF"},
      {"http://h/p", {{"k", ""}, {"", "v"}}, "http://h/p?k=&=v"},
      {"http://h/p?x=1", {{"y", "2"}}, "http://h/p?x=1&y=2"},
      {"http://h/p?", {{"y", "2"}}, "http://h/p?y=2"},
      {"http://h/p#top", {{"y", "2"}}, "http://h/p?y=2#top"},
      {"http://h/p", {}, "http://h/p"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Web::BuildUrl(c.base, c.query), c.expected);
}

}  // namespace
