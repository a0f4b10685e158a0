/*
 * Sends HTTPS requests through libcurl on the calling thread and hands out their answers in
 * frames. Send queues a Transfer and starts it unless requests are being held; Pump lets libcurl
 * work and passes each result to Finish, which only stores it. BeginFrame starts what was held,
 * pumps, then calls Step, the one place where an answer is resolved, so even a request refused at
 * once is answered in a later BeginFrame and not inside Send.
 */
#include "platform/desktop/desktop_http.h"

#include <curl/curl.h>

#include <cmath>

#include "engine/core/formats.h"
#include "engine/core/time.h"

namespace lark::platform {
namespace {

constexpr int kPollMilliseconds = 100;

HttpResponse TimedOut() { return {.error = "Request timed out", .timedOut = true}; }
int ToFrames(float seconds) { return static_cast<int>(std::lround(seconds / kFrameSeconds)); }

bool IsLoopback(std::string_view url) {
  return url.starts_with("https://127.0.0.1") || url.starts_with("https://localhost");
}

}  // namespace

// One request, from Send until it is answered.
class DesktopHttp::Transfer {
 public:
  Transfer(HttpRequest request, float delay) : _request(std::move(request)), _heldFrames(ToFrames(delay)) {}
  // The easy handle must leave the multi handle before it is freed, and the header list must
  // outlive it, since libcurl does not copy the list. A transfer refused before it started has
  // only null pointers here, which both clean-up calls accept.
  ~Transfer() {
    if (_easy) curl_multi_remove_handle(_multi, _easy);
    curl_easy_cleanup(_easy);
    curl_slist_free_all(_headers);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // An offline refusal sets only _outcome; without that test BeginFrame would start the request
  // again.
  bool IsStarted() const { return _multi || _outcome; }

  void Start(CURLM* multi) {
    _multi = multi;
    _easy = curl_easy_init();
    if (!_easy) return Refuse("The request could not be started");
    Set(CURLOPT_PRIVATE, this);
    SetUpConnection();
    SetUpTls();
    SetUpMessage();
    if (const CURLMcode code = curl_multi_add_handle(multi, _easy)) Refuse(curl_multi_strerror(code));
  }

  void Refuse(std::string error) { _outcome = HttpResponse{.error = std::move(error)}; }

  void Finish(CURLcode code) {
    // An abort by OnBody arrives here as a write error, so the length is tested first to give the
    // real reason.
    if (_tooLong) return Refuse(fmt::format("The answer is longer than {} bytes", _request.maxResponseBytes));
    if (code != CURLE_OK && code != CURLE_OPERATION_TIMEDOUT)
      return Refuse(*_error ? _error : curl_easy_strerror(code));
    long status = 0;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
    _received.status = static_cast<int>(status);
    _outcome = code == CURLE_OK ? std::move(_received) : TimedOut();
  }

  // Once a frame: gives the answer if it is due.
  void Step(bool timeOutByFrames) {
    // Frames count from Send, even while the request waits unsent. With frames of 1/60 s, a delay
    // of 0.05 s holds an answer until the third Step. An answer that is due in the very frame of
    // the time-out still wins.
    ++_frames;
    if (_outcome && _frames >= _heldFrames) {
      answer.Resolve(*std::move(_outcome));
    } else if (timeOutByFrames && _frames >= ToFrames(_request.timeout)) {
      answer.Resolve(TimedOut());
    }
  }

  const Answer<HttpResponse> answer;

 private:
  // curl_easy_setopt is variadic and converts nothing, so a value must already have the type its
  // option expects, such as 1L rather than 1.
  void Set(CURLoption option, auto value) { curl_easy_setopt(_easy, option, value); }
  void SetIfGiven(CURLoption option, const std::string& text) {
    if (!text.empty()) Set(option, text.c_str());
  }

  void SetUpConnection() {
    Set(CURLOPT_URL, _request.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "https");
    Set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
    // libcurl takes 0 to mean no limit at all, so a time-out that rounds to 0 ms becomes 1.
    Set(CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(_request.timeout * 1000)));
    Set(CURLOPT_TCP_NODELAY, 1L);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_ERRORBUFFER, _error);
    // A proxy named by the environment cannot reach a server on this machine.
    if (IsLoopback(_request.url)) Set(CURLOPT_NOPROXY, "127.0.0.1,localhost");
  }

  void SetUpTls() {
    const TlsSettings& tls = _request.tls;
    SetIfGiven(CURLOPT_CAINFO, tls.caFile);
    // Otherwise libcurl would also accept authorities from its default folder.
    if (!tls.caFile.empty()) Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    SetIfGiven(CURLOPT_SSLCERT, tls.clientCertificateFile);
    if (tls.clientCertificateFile.ends_with(".p12") || tls.clientCertificateFile.ends_with(".pfx")) {
      Set(CURLOPT_SSLCERTTYPE, "P12");
    }
    SetIfGiven(CURLOPT_SSLKEY, tls.clientKeyFile);
    Set(CURLOPT_KEYPASSWD, tls.clientPassword.c_str());  // Even when empty, or the terminal is asked for one.
  }

  void SetUpMessage() {
    if (_request.method == "HEAD") {
      Set(CURLOPT_NOBODY, 1L);
    } else if (_request.method != "GET") {
      Set(CURLOPT_CUSTOMREQUEST, _request.method.c_str());
      // The size is given because a body may hold zero bytes. libcurl reads the body in place, so
      // _request must live as long as the handle.
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
      Set(CURLOPT_POSTFIELDS, _request.body.data());
    }
    // A header without a value is one that libcurl must not add by itself.
    const std::string contentType = "Content-Type: " + _request.contentType;
    for (const char* header : {contentType.c_str(), "Accept:", "Expect:"}) {
      _headers = curl_slist_append(_headers, header);
    }
    Set(CURLOPT_HTTPHEADER, _headers);
    Set(CURLOPT_HEADERFUNCTION, &OnHeader);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_WRITEFUNCTION, &OnBody);
    Set(CURLOPT_WRITEDATA, this);
  }

  static std::size_t OnHeader(char* data, std::size_t, std::size_t size, void* self) {
    // "HTTP/1.1 404 Not Found"
    constexpr std::size_t kReasonStart = 12;
    constexpr std::string_view kDate = "date:";
    const std::string_view line(data, size);
    HttpResponse& received = static_cast<Transfer*>(self)->_received;
    if (line.starts_with("HTTP/") && size > kReasonStart) received.reason = Trim(line.substr(kReasonStart));
    if (size > kDate.size() && curl_strnequal(data, kDate.data(), kDate.size())) {
      received.date = Trim(line.substr(kDate.size()));
    }
    return size;
  }

  static std::size_t OnBody(char* data, std::size_t, std::size_t size, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    // Tested before appending: with a limit of 100 and 80 bytes held, 20 more are taken but not
    // 21. Returning anything other than size makes libcurl abort the transfer.
    transfer._tooLong = transfer._received.body.size() + size > transfer._request.maxResponseBytes;
    if (transfer._tooLong) return 0;
    transfer._received.body.append(data, size);
    return size;
  }

  const HttpRequest _request;
  const int _heldFrames;
  int _frames = 0;
  CURLM* _multi = nullptr;
  CURL* _easy = nullptr;
  curl_slist* _headers = nullptr;
  char _error[CURL_ERROR_SIZE] = "";
  bool _tooLong = false;
  HttpResponse _received;
  std::optional<HttpResponse> _outcome;
};

void DesktopHttp::MultiCloser::operator()(void* multi) const { curl_multi_cleanup(multi); }

DesktopHttp::DesktopHttp(bool driven) : lockStep(driven), _driven(driven) {}
// Defined here, where Transfer is complete. _transfers is declared after _multi and so is
// destroyed first, while the multi handle is still there to be left.
DesktopHttp::~DesktopHttp() = default;

Answer<HttpResponse> DesktopHttp::Send(HttpRequest request) {
  // The first match in the map's alphabetical order decides, not the longest one.
  const auto delay = std::ranges::find_if(
      delays, [&](const auto& entry) { return request.url.find(entry.first) != std::string::npos; });
  const float seconds = delay == delays.end() ? 0 : delay->second;
  Transfer& transfer = *_transfers.emplace_back(std::make_unique<Transfer>(std::move(request), seconds));
  if (!holding) Start(transfer);
  return transfer.answer;
}

void DesktopHttp::Start(Transfer& transfer) {
  if (offline) return transfer.Refuse("The network is unreachable");
  [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (!_multi) _multi.reset(curl_multi_init());
  transfer.Start(_multi.get());
  // Side by side, requests would reach the server in an order that changes from run to run.
  if (lockStep) Pump();
}

void DesktopHttp::Pump() {
  int running = 0;
  // In lock step this repeats until no request is running; otherwise it does one round without
  // waiting.
  while (curl_multi_perform(_multi.get(), &running) == CURLM_OK && running > 0 && lockStep) {
    curl_multi_poll(_multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
  }
  int queued = 0;
  while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &queued)) {
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    transfer->Finish(message->data.result);
  }
}

void DesktopHttp::BeginFrame() {
  if (_transfers.empty()) return;
  if (!holding) {
    for (const auto& transfer : _transfers) {
      if (!transfer->IsStarted()) Start(*transfer);
    }
  }
  if (_multi) Pump();
  for (const auto& transfer : _transfers) transfer->Step(_driven);
  // Dropping an answered transfer also breaks off one that timed out by frames while libcurl was
  // still at work on it.
  std::erase_if(_transfers, [](const auto& transfer) { return transfer->answer.IsReady(); });
}

void DesktopHttp::EndRun(bool) {
  // Transfers go first, as each detaches itself from the multi handle. The next Start makes a new
  // one.
  _transfers.clear();
  _multi.reset();
}

void DesktopHttp::Script(ScriptKeys& keys) {
  keys.Read("offline", offline);
  keys.Read("reachable", reachable);
  keys.Read("lock_step", lockStep);
  keys.Read("holding", holding);
  keys.Read("delays", delays);
}

Json DesktopHttp::Report() {
  return {{"offline", offline}, {"reachable", IsReachable()}, {"in_flight", _transfers.size()}};
}

}  // namespace lark::platform
