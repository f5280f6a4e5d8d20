#pragma once

// libcurl's global set-up, which every mail session needs: made once, before
// any thread exists, as curl's set-up is not thread-safe, and undone when the
// object goes.
class CurlLibrary {
  public:
    CurlLibrary();
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary &) = delete;
    CurlLibrary &operator=(const CurlLibrary &) = delete;

    bool Ready() const { return failure_ == nullptr; }
    // curl's own text for why the set-up failed; null when it did not.
    const char *Failure() const { return failure_; }

  private:
    const char *failure_ = nullptr;
};
