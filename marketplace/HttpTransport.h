#pragma once
// One HTTP GET, as the settlement client needs it: the status, the body, the server's
// Retry-After in seconds and where a redirect points. A connection that cannot be made or
// breaks off raises EHttpTransportError; any status, success or not, is an answer.

#include "Exception.h"

#include <optional>
#include <string>
#include <vector>

namespace wv {

class EHttpTransportError : public Exception {
public:
  // A connection that timed out or was refused: the host is there, but does not take this
  // desk's connections (the marketplace refuses addresses outside Turkey it was not told of).
  enum TKind { Other, Unreachable };

  explicit EHttpTransportError(const std::string& message, TKind kind = Other)
      : Exception(message), FKind(kind) {}
  TKind Kind() const { return FKind; }

private:
  TKind FKind;
};

struct THttpResponse {
  long Status = 0;
  std::string Body;
  std::optional<long> RetryAfterSeconds;
  // The address a redirect names (absolute); redirects are not followed.
  std::string Location;
};

class THttpTransport {
public:
  virtual ~THttpTransport() = default;
  // `headers` are whole header lines ("Name: value").
  virtual THttpResponse Get(const std::string& url, const std::vector<std::string>& headers) = 0;
};

} // namespace wv
