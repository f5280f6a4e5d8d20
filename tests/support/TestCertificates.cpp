/*
 * Builds a small certificate chain by running the openssl command three times in a fresh
 * directory. The order matters: the self-signed authority comes first, then the server's key and
 * request, and last the signing, which reads the files of both. A step that fails throws with
 * openssl's output.
 */
#include "TestCertificates.h"

#include "RunCommand.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void openssl(std::vector<std::string> arguments) {
    // Callers pass just the subcommand and its options; after this insertion the subcommand is at
    // index 1, where the error message takes it from.
    arguments.insert(arguments.begin(), "/usr/bin/openssl");
    CommandResult result = runCommand(arguments);
    if (result.exitCode != 0) {
        throw std::runtime_error("openssl " + arguments.at(1) + " failed: " + result.output);
    }
}

} // namespace

TestCertificates::TestCertificates() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vapomon-certificates-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a directory for certificates");
    }
    directory_ = pattern;
    const std::string caKey = directory_ / "ca.key";
    const std::string request = directory_ / "server.csr";
    // Elliptic-curve keys: made at once, where RSA keys would slow every test.
    const std::vector<std::string> newKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-noenc"};

    std::vector<std::string> authority{"req",     "-x509",
                                       "-days",   "2",
                                       "-subj",   "/CN=Vapomon test CA",
                                       "-addext", "basicConstraints=critical,CA:TRUE",
                                       "-addext", "keyUsage=critical,keyCertSign,cRLSign",
                                       "-keyout", caKey,
                                       "-out",    caCertificate()};
    // Goes in at index 1, since "req" has to stay in front of its options.
    authority.insert(authority.begin() + 1, newKey.begin(), newKey.end());
    openssl(authority);

    std::vector<std::string> server{
        "req",     "-subj",     "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1",
        "-keyout", serverKey(), "-out",          request};
    server.insert(server.begin() + 1, newKey.begin(), newKey.end());
    openssl(server);

    openssl({"x509", "-req", "-in", request, "-CA", caCertificate(), "-CAkey", caKey, "-set_serial", "2", "-days", "2",
             "-copy_extensions", "copyall", "-out", serverCertificate()});
}

TestCertificates::~TestCertificates() {
    std::error_code ignored;
    // The overload with an error code does not throw for a failed removal, which would end the
    // program from a destructor.
    std::filesystem::remove_all(directory_, ignored);
}
