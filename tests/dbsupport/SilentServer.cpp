#include "SilentServer.h"

#include <stdexcept>

#ifdef _WIN32
#include <winsock2.h>
using TSocketLength = int;
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
using TSocketLength = socklen_t;
#endif

namespace wv::test {

namespace {

void CloseSocket(unsigned long long socket) {
#ifdef _WIN32
  closesocket(static_cast<SOCKET>(socket));
#else
  ::close(static_cast<int>(socket));
#endif
}

} // namespace

TSilentServer::TSilentServer() {
#ifdef _WIN32
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
    throw std::runtime_error("WSAStartup failed");
  const SOCKET listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener == INVALID_SOCKET)
    throw std::runtime_error("no socket");
#else
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0)
    throw std::runtime_error("no socket");
#endif
  FSocket = static_cast<unsigned long long>(listener);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  TSocketLength length = sizeof address;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener, 4) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    CloseSocket(FSocket);
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  FPort = ntohs(address.sin_port);
}

TSilentServer::~TSilentServer() {
  CloseSocket(FSocket);
#ifdef _WIN32
  WSACleanup();
#endif
}

} // namespace wv::test
