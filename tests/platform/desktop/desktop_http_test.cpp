#include "platform/desktop/desktop_http.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <atomic>
#include <csignal>
#include <future>

#include "backend/certificates.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "support/platform_test.h"

namespace lark::platform {
namespace {

using namespace testing;
using httplib::Request;
using httplib::Response;

// Against a server that demands the client certificate.
class HttpTest : public test::PlatformTest {
 protected:
  HttpTest() {
    // A write to a connection that the other side has closed raises this signal, which ends the
    // process by default. Some tests here drop connections on purpose.
    std::signal(SIGPIPE, SIG_IGN);
    server.set_tcp_nodelay(true);
    // Answers with an error status on purpose, to show that the client passes on the status and
    // the body of a refused request too.
    server.Put("/echo", [](const Request& request, Response& response) {
      response.status = 409;
      response.body = request.get_header_value("Content-Type") + "|" + request.body;
    });
    // The client's port stays the same for as long as the connection is kept, so two equal answers
    // mean one connection.
    server.Get("/port",
               [](const Request& request, Response& response) { response.body = std::to_string(request.remote_port); });
    server.Get("/count", [this](const Request&, Response& response) { response.body = std::to_string(++served); });
    server.Get("/moved", [](const Request&, Response& response) { response.set_redirect("/port"); });
    // Blocks its server thread until the test ends. The future is shared because the handler has
    // to be copyable and may run more than once.
    server.Get("/stuck", [done = testEnd.get_future().share()](const Request&, Response&) { done.wait(); });
    // Bound before the thread starts, so the port is known here. The loop below then waits until
    // the server really listens.
    port = server.bind_to_any_port("127.0.0.1");
    listener = std::jthread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~HttpTest() override {
    // The order matters: the stuck handlers are let go first, then the game is ended, and then the
    // server is stopped. A handler still waiting would keep the server from finishing, and the
    // listener could not be joined.
    testEnd.set_value();
    Kill();
    server.stop();
  }

  HttpRequest RequestFor(std::string_view path) const {
    return {.url = fmt::format("https://127.0.0.1:{}{}", port, path),
            .tls = {.caFile = certificates.authority,
                    .clientCertificateFile = certificates.client,
                    .clientPassword = certificates.clientPassword}};
  }
  // An answer is never ready in the frame of its request. Leaves in frames the number of steps it
  // took, which the tests read afterwards.
  HttpResponse Fetch(HttpRequest request) {
    const Answer<HttpResponse> answer = Http().Send(std::move(request));
    EXPECT_FALSE(answer.IsReady());
    for (frames = 0; !answer.IsReady(); ++frames) Step();
    return answer.Value();
  }

  // Must stay above the server, which is built from these paths, as members are initialised in the
  // order they are declared. The listener stands below the server for the opposite reason: it is
  // destroyed, and so joined, first.
  const backend::Certificates certificates = backend::Certificates::Ensure(folder.Path() / "certificates");
  httplib::SSLServer server{certificates.server.c_str(), certificates.server.c_str(), certificates.authority.c_str()};
  std::promise<void> testEnd;
  std::jthread listener;
  int port = 0;
  int frames = 0;
  // Raised on the server's threads and read by the test, hence atomic.
  std::atomic<int> served = 0;
};

TEST_F(HttpTest, AnswersInTheNextFrameOnOneKeptConnection) {
  HttpRequest put = RequestFor("/echo");
  put.method = "PUT";
  put.contentType = "application/json";
  // The length is given so that the zero byte in the middle is kept. Without it the text would end
  // after the first letter.
  put.body = std::string("a\0b", 3);
  const HttpResponse response = Fetch(put);
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(response.status, 409);
  EXPECT_EQ(response.reason, "Conflict");
  EXPECT_EQ(response.body, "application/json|" + put.body);

  EXPECT_EQ(Fetch(RequestFor("/port")).body, Fetch(RequestFor("/port")).body);
  // The redirect is handed back as it is and not followed. Following it would have given 200.
  EXPECT_EQ(Fetch(RequestFor("/moved")).status, 302);
}

TEST_F(HttpTest, HeldRequestsLeaveWhenLetGoInTheOrderTheyWereMadeAndTheirTimeRuns) {
  auto& network = StandIn<DesktopHttp>();
  network.holding = true;
  const Answer<HttpResponse> first = Http().Send(RequestFor("/count"));
  const Answer<HttpResponse> second = Http().Send(RequestFor("/count"));
  HttpRequest brief = RequestFor("/count");
  brief.timeout = 0.5f;
  const Answer<HttpResponse> expired = Http().Send(std::move(brief));
  // At 60 frames a second this is about 0.67 seconds, longer than the 0.5 allowed to the third
  // request. Time spent held counts towards the timeout.
  Step(40);
  EXPECT_FALSE(first.IsReady() || second.IsReady());
  EXPECT_TRUE(expired.IsReady() && expired.Value().timedOut);
  EXPECT_EQ(served, 0);

  network.holding = false;
  Step();
  ASSERT_TRUE(first.IsReady() && second.IsReady());
  EXPECT_EQ(first.Value().body, "1");
  // The server numbers the requests as they arrive, so the bodies show that the first one made was
  // the first to leave.
  EXPECT_EQ(second.Value().body, "2");
}

TEST_F(HttpTest, RefusesWhatItCannotTrustOrHold) {
  // Shows that an unspoiled request succeeds, so that each failure below can be put down to the
  // one thing changed.
  ASSERT_EQ(Fetch(RequestFor("/port")).status, 200);
  HttpRequest byAnotherName = RequestFor("/port");
  // The same server under a name that its certificate does not carry.
  byAnotherName.url = fmt::format("https://localhost:{}/port", port);
  EXPECT_THAT(Fetch(byAnotherName).error, HasSubstr("host name"));

  const auto stranger = backend::Certificates::Ensure(folder.Path() / "stranger");
  // Each entry spoils one thing in a request that is otherwise good. Two bytes are too few for the
  // answer, as a client's port number has more digits than that.
  const std::pair<const char*, std::function<void(HttpRequest&)>> faults[] = {
      {"another authority", [&](HttpRequest& r) { r.tls.caFile = stranger.authority; }},
      {"no client certificate", [](HttpRequest& r) { r.tls.clientCertificateFile.clear(); }},
      {"wrong password", [](HttpRequest& r) { r.tls.clientPassword = "wrong"; }},
      {"a local file", [&](HttpRequest& r) { r.url = "file://" + certificates.authority.string(); }},
      {"too long an answer", [](HttpRequest& r) { r.maxResponseBytes = 2; }},
      {"offline", [&](HttpRequest&) { StandIn<DesktopHttp>().offline = true; }},
  };
  for (const auto& [name, spoil] : faults) {
    HttpRequest request = RequestFor("/port");
    spoil(request);
    Relaunch();  // A kept connection would need no handshake.
    const HttpResponse response = Fetch(request);
    // No answer counts as received: the status is 0, the body is empty even where part of it had
    // arrived, and an error is given.
    EXPECT_EQ(response.status, 0) << name;
    EXPECT_EQ(response.body, "") << name;
    EXPECT_NE(response.error, "") << name;
  }
}

// Worth most under the sanitizers: each callback writes to the component.
TEST_F(HttpTest, AnObjectIsDestroyedWithATweenARoutineASubscriptionAndARequestPending) {
  struct Busy : Component {
    std::vector<std::string> heard;
  };
  int calls = 0;
  Event<> event;
  Busy& busy = Scene::Root().AddChild("Busy").Add<Busy>();
  const auto note = [&] {
    ++calls;
    busy.heard.emplace_back("called");
  };
  Tween(busy).Move(busy.GetNode(), {1, 0, 0}, 0.5f).OnComplete(note).OnEnd(note);
  event.Subscribe(busy, note);
  busy.Start([&]() -> Task {
    co_await Wait(0.5f);
    note();
  });
  StandIn<DesktopHttp>().delays["/port"] = 0.5f;
  busy.Start([&]() -> Task {
    co_await Http().Send(RequestFor("/port"));
    note();
  });
  // Five frames are enough for the tween, the routine and the request to start, and far from the
  // half second that each of them needs.
  Step(5);

  busy.GetNode().Destroy();
  Step();
  // The request outlives the object that waits for it, so its answer will arrive with the routine
  // already gone.
  ASSERT_TRUE(StandIn<DesktopHttp>().HasRequestsInFlight());
  event.Raise();
  // Twice the half second, so whatever was still pending would have called back by now.
  StepSeconds(1);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(StandIn<DesktopHttp>().HasRequestsInFlight());
}

TEST_F(HttpTest, SlowAnswersComeLateOrTimeOut) {
  auto& network = StandIn<DesktopHttp>();
  network.delays["/port"] = 4;
  EXPECT_EQ(Fetch(RequestFor("/port")).status, 200);
  // Four seconds at 60 frames each, still within the time allowed.
  EXPECT_EQ(frames, 240);
  network.delays["/port"] = 6;
  EXPECT_TRUE(Fetch(RequestFor("/port")).timedOut);
  // The delay of 6 seconds is not waited out: the request ends at the default timeout of 5
  // seconds, which is 300 frames.
  EXPECT_EQ(frames, 300);

  HttpRequest stuck = RequestFor("/stuck");
  stuck.timeout = 0.1f;
  EXPECT_TRUE(Fetch(stuck).timedOut);

  network.lockStep = false;
  const Answer<HttpResponse> abandoned = Http().Send(RequestFor("/stuck"));
  Step(10);
  // Ten frames are far less than the default timeout, so it is the relaunch that drops the
  // request. Its answer must then never become ready.
  Relaunch();
  EXPECT_FALSE(abandoned.IsReady() || network.HasRequestsInFlight());
}

}  // namespace
}  // namespace lark::platform
