#include "CurlTransport.h"

#include <charconv>
#include <curl/curl.h>
#include <mutex>

namespace wv {

namespace {

struct TCurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct TSlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct TTransfer {
  std::string Body;
  bool TooLarge = false;
  std::optional<long> RetryAfter;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<TTransfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer.Body.size() + bytes > TCurlTransport::MaxBodyBytes) {
    transfer.TooLarge = true;
    return 0; // ends the transfer
  }
  transfer.Body.append(data, bytes);
  return bytes;
}

// Keeps Retry-After when it gives seconds; the HTTP-date form counts as absent, and the
// client then backs off on its own.
std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<TTransfer*>(user);
  const std::size_t bytes = size * count;
  constexpr std::string_view Name = "retry-after:";
  std::string_view line(data, bytes);
  if (line.size() > Name.size()) {
    bool match = true;
    for (std::size_t i = 0; i < Name.size() && match; ++i)
      match = (line[i] | 0x20) == Name[i];
    if (match) {
      line.remove_prefix(Name.size());
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
      long seconds = 0;
      const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), seconds);
      if (error == std::errc() && end != line.data() && seconds >= 0)
        transfer.RetryAfter = seconds;
    }
  }
  return bytes;
}

// What happened, in Romanian, with libcurl's own words after it as the detail.
std::string FailureText(CURLcode code, const std::string& detail) {
  const char* what = "legatura a esuat";
  switch (code) {
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_RESOLVE_PROXY:
    what = "numele serverului nu a putut fi gasit: verificati legatura la internet si adresa";
    break;
  case CURLE_OPERATION_TIMEDOUT:
    what = "serverul nu a raspuns la timp";
    break;
  case CURLE_COULDNT_CONNECT:
    what = "serverul a refuzat legatura";
    break;
  case CURLE_PEER_FAILED_VERIFICATION:
  case CURLE_SSL_CONNECT_ERROR:
  case CURLE_SSL_CERTPROBLEM:
  case CURLE_SSL_CIPHER:
  case CURLE_SSL_CACERT_BADFILE:
    what = "legatura securizata (TLS) nu a putut fi stabilita";
    break;
  case CURLE_SEND_ERROR:
  case CURLE_RECV_ERROR:
  case CURLE_GOT_NOTHING:
  case CURLE_PARTIAL_FILE:
    what = "legatura s-a intrerupt inainte de sfarsitul raspunsului";
    break;
  default:
    break;
  }
  return std::string(what) + " (" + detail + ")";
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

struct TCurlTransport::TImpl {
  std::unique_ptr<CURL, TCurlDeleter> Handle;
  std::string User, Password;
};

TCurlTransport::TCurlTransport(std::string user, std::string password)
    : FImpl(std::make_unique<TImpl>()) {
  GlobalInit();
  FImpl->Handle.reset(curl_easy_init());
  if (!FImpl->Handle)
    throw EHttpTransportError("Biblioteca HTTP nu a putut fi pornita");
  FImpl->User = std::move(user);
  FImpl->Password = std::move(password);
}

TCurlTransport::~TCurlTransport() = default;

THttpResponse TCurlTransport::Get(const std::string& url, const std::vector<std::string>& headers) {
  CURL* curl = FImpl->Handle.get();
  curl_easy_reset(curl);
  std::unique_ptr<curl_slist, TSlistDeleter> list;
  for (const std::string& header : headers) {
    curl_slist* grown = curl_slist_append(list.get(), header.c_str());
    if (!grown)
      throw EHttpTransportError("Memorie insuficienta pentru cererea HTTP");
    static_cast<void>(list.release());
    list.reset(grown);
  }
  TTransfer transfer;
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list.get());
  curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
  curl_easy_setopt(curl, CURLOPT_USERNAME, FImpl->User.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, FImpl->Password.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
  // A stalled answer ends instead of holding the import forever.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, ReadHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  const CURLcode code = curl_easy_perform(curl);
  // The handle keeps pointers to the list and the error buffer only until the next reset.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  if (transfer.TooLarge)
    throw EHttpTransportError("Raspunsul Trendyol depaseste " + std::to_string(MaxBodyBytes >> 20) +
                              " MiB");
  if (code != CURLE_OK)
    throw EHttpTransportError(FailureText(code, error[0] ? error : curl_easy_strerror(code)),
                              code == CURLE_OPERATION_TIMEDOUT || code == CURLE_COULDNT_CONNECT
                                  ? EHttpTransportError::Unreachable
                                  : EHttpTransportError::Other);
  THttpResponse response;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.Status);
  response.Body = std::move(transfer.Body);
  response.RetryAfterSeconds = transfer.RetryAfter;
  // Redirects are not followed: the key pair would go to whatever host the answer names.
  if (const char* location = nullptr;
      curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location != nullptr)
    response.Location = location;
  return response;
}

} // namespace wv
