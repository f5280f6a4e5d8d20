/*
 * Makes the Unix socket that clients connect to and takes its file away again. The constructor
 * binds under a hidden name, listens, and only then renames the file to its final path. It notes
 * the file's device and inode, by which remove() later tells its own file from one put there
 * since.
 */
#include "listening_socket.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <system_error>

namespace emulator {
namespace {

// Beside the final path, so that rename() stays within one file system, and
// hidden, so that the library never takes a socket that is not listening yet.
constexpr const char *kBindingSuffix = ".binding";

// "/run/z/sensor0" becomes "/run/z/.sensor0.binding", and a bare "sensor0" becomes
// ".sensor0.binding".
std::string HiddenBindingPath(const std::string &path) {
    auto slash = path.rfind('/');
    std::string::size_type name = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, name) + "." + path.substr(name) + kBindingSuffix;
}
constexpr int kBacklog = 16;

[[noreturn]] void fail(const std::string &what) {
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

ListeningSocket::ListeningSocket(std::string path) : path_(std::move(path)) {
    std::string binding_path = HiddenBindingPath(path_);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (binding_path.size() >= sizeof address.sun_path) {
        // The 2 stands for the leading dot and the final null byte: with a sun_path of 108 bytes
        // and the suffix's 8, a path may have 98.
        throw std::length_error("socket path \"" + path_ + "\" is too long: at most " +
                                std::to_string(sizeof address.sun_path - 2 - std::strlen(kBindingSuffix)) + " bytes");
    }
    std::memcpy(address.sun_path, binding_path.c_str(), binding_path.size() + 1);

    // Left behind by an emulator that was killed.
    unlink(path_.c_str());
    unlink(binding_path.c_str());

    fd_ = UniqueFd(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd_.get() < 0) {
        fail("cannot make a socket");
    }
    if (bind(fd_.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        fail("cannot bind " + binding_path);
    }
    if (listen(fd_.get(), kBacklog) != 0 || rename(binding_path.c_str(), path_.c_str()) != 0) {
        // unlink() may change errno, which fail() reads for its message.
        int cause = errno;
        unlink(binding_path.c_str());
        errno = cause;
        fail("cannot listen on " + path_);
    }
    struct stat status {};
    if (stat(path_.c_str(), &status) == 0) {
        device_ = status.st_dev;
        inode_ = status.st_ino;
    }
}

void ListeningSocket::remove() {
    // Makes a second call harmless, as when the destructor runs after an explicit remove().
    if (fd_.get() < 0) {
        return;
    }
    struct stat status {};
    if (stat(path_.c_str(), &status) == 0 && status.st_dev == device_ && status.st_ino == inode_) {
        unlink(path_.c_str());
    }
    fd_.reset();
}

} // namespace emulator
