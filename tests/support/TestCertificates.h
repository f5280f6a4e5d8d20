#pragma once

#include <filesystem>

// A throw-away certificate authority and a server certificate it signed, for
// localhost and 127.0.0.1, made with the openssl command in a fresh
// directory that goes when this does. A client given caCertificate() as its
// CA file verifies the server fully; one trusting only the system's does not.
class TestCertificates {
  public:
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates &) = delete;
    TestCertificates &operator=(const TestCertificates &) = delete;

    std::filesystem::path caCertificate() const { return directory_ / "ca.pem"; }
    std::filesystem::path serverCertificate() const { return directory_ / "server.pem"; }
    std::filesystem::path serverKey() const { return directory_ / "server.key"; }

  private:
    std::filesystem::path directory_;
};
