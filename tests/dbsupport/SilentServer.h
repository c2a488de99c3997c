#pragma once
// A TCP port on 127.0.0.1 that takes connections and never answers, as a dead network or a
// hung server looks to a client.

namespace wv::test {

class TSilentServer {
public:
  TSilentServer();
  ~TSilentServer();
  TSilentServer(const TSilentServer&) = delete;
  TSilentServer& operator=(const TSilentServer&) = delete;

  int Port() const { return FPort; }

private:
  // A socket handle: an int on Linux, a SOCKET (pointer-sized) on Windows.
  unsigned long long FSocket;
  int FPort = 0;
};

} // namespace wv::test
