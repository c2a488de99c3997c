#pragma once
// HTTPS through libcurl with basic authentication. The key pair goes to libcurl alone,
// which builds the Authorization header itself; none of our texts holds the secret.

#include "HttpTransport.h"

#include <cstddef>
#include <memory>

namespace wv {

class TCurlTransport final : public THttpTransport {
public:
  TCurlTransport(std::string user, std::string password);
  ~TCurlTransport() override;
  TCurlTransport(const TCurlTransport&) = delete;
  TCurlTransport& operator=(const TCurlTransport&) = delete;

  THttpResponse Get(const std::string& url, const std::vector<std::string>& headers) override;

  // A body larger than this is refused before it is held in memory.
  static constexpr std::size_t MaxBodyBytes = 64u << 20;

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

} // namespace wv
