#pragma once

#include <atomic>
#include <mutex>
#include <set>

// Lets the main thread end the session's transfer at once, from outside the
// worker, even while curl blocks there waiting for a reply. It knows the
// sockets curl has open and shuts them down: nothing more reaches the server
// (no end of data, no stray command) and every wait on them ends. Once
// aborted it stays so: it is for the program's end.
class TransferAbort {
  public:
    // Shuts down every open socket, and every later one as it opens.
    void Abort();
    bool Aborted() const { return aborted_; }

    // From curl's socket callbacks. Opened is false once aborted: the socket
    // is then not to be used.
    bool Opened(int socket);
    void Closing(int socket);

  private:
    std::atomic<bool> aborted_ = false;
    std::mutex mutex_;
    std::set<int> sockets_;
};
