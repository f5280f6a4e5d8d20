#include "SystemLogCapture.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr const char *kLogPath = "/dev/log";

// What a test and a Qt application open under /dev; the rest of the host's
// /dev stays out of sight.
constexpr std::array kKeptNodes{"null", "zero", "full", "random", "urandom", "tty", "pts", "shm"};

[[noreturn]] void fail(const std::string &what) {
    throw std::runtime_error("SystemLogCapture: " + what + ": " + std::strerror(errno));
}

std::string mountNamespaceOf(const std::string &process) {
    std::array<char, 64> target{};
    std::string link = "/proc/" + process + "/ns/mnt";
    ssize_t length = readlink(link.c_str(), target.data(), target.size());
    return length > 0 ? std::string(target.data(), static_cast<size_t>(length)) : std::string();
}

// Binds the host's node, held open as an O_PATH descriptor from before the
// tmpfs hid it, onto the same name in the new /dev.
void bindBack(const char *name, int original) {
    struct stat status {};
    if (fstat(original, &status) != 0) {
        fail(std::string("cannot inspect /dev/") + name);
    }
    std::string path = std::string("/dev/") + name;
    if (S_ISDIR(status.st_mode)) {
        if (mkdir(path.c_str(), 0755) != 0) {
            fail("cannot make " + path);
        }
    } else {
        int placeholder = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (placeholder < 0) {
            fail("cannot make " + path);
        }
        close(placeholder);
    }
    std::string source = "/proc/self/fd/" + std::to_string(original);
    if (mount(source.c_str(), path.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0) {
        fail("cannot bind " + path);
    }
}

void layPrivateDev() {
    // Whatever propagation the namespace was made with, nothing mounted
    // from here on may reach the host.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        fail("cannot make the mounts private");
    }
    std::array<int, kKeptNodes.size()> originals{};
    originals.fill(-1);
    auto closeOriginals = [&originals] {
        for (int original : originals) {
            if (original >= 0) {
                close(original);
            }
        }
    };
    bool mounted = false;
    try {
        for (size_t i = 0; i < kKeptNodes.size(); ++i) {
            std::string path = std::string("/dev/") + kKeptNodes[i];
            originals[i] = open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
            if (originals[i] < 0) {
                fail("cannot open " + path);
            }
        }
        if (mount("tmpfs", "/dev", "tmpfs", MS_NOSUID | MS_NOEXEC, "mode=755") != 0) {
            fail("cannot mount a tmpfs on /dev");
        }
        mounted = true;
        for (size_t i = 0; i < kKeptNodes.size(); ++i) {
            bindBack(kKeptNodes[i], originals[i]);
        }
        const std::array<std::array<const char *, 2>, 4> links{{{"/proc/self/fd", "/dev/fd"},
                                                                {"/proc/self/fd/0", "/dev/stdin"},
                                                                {"/proc/self/fd/1", "/dev/stdout"},
                                                                {"/proc/self/fd/2", "/dev/stderr"}}};
        for (const auto &[target, path] : links) {
            if (symlink(target, path) != 0) {
                fail(std::string("cannot link ") + path);
            }
        }
    } catch (...) {
        // Back to the host's /dev, so that the next capture starts over.
        closeOriginals();
        if (mounted) {
            umount2("/dev", MNT_DETACH);
        }
        throw;
    }
    closeOriginals();
}

} // namespace

SystemLogCapture::SystemLogCapture() {
    if (std::string reason = unavailableReason(); !reason.empty()) {
        throw std::runtime_error("SystemLogCapture: " + reason);
    }
    // Once per process; a failed attempt is tried again by the next capture.
    static const bool laid = (layPrivateDev(), true);
    (void)laid;

    socket_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0) {
        fail("cannot make a socket");
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, kLogPath, sizeof address.sun_path - 1);
    if (bind(socket_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        int error = errno;
        close(socket_);
        errno = error;
        fail(std::string("cannot bind ") + kLogPath);
    }
}

SystemLogCapture::~SystemLogCapture() {
    close(socket_);
    unlink(kLogPath);
}

std::optional<std::string> SystemLogCapture::nextLine(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd pending{socket_, POLLIN, 0};
        int ready = poll(&pending, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
        if (ready > 0) {
            break;
        }
        if (ready == 0) {
            return std::nullopt;
        }
        if (errno != EINTR) {
            fail("cannot wait for the log");
        }
    }
    // Sized to the datagram, however long the line.
    ssize_t size = recv(socket_, nullptr, 0, MSG_PEEK | MSG_TRUNC);
    if (size < 0) {
        fail("cannot read the log");
    }
    std::string line(static_cast<size_t>(size), '\0');
    if (recv(socket_, line.data(), line.size(), 0) != size) {
        fail("cannot read the log");
    }
    return line;
}

std::string SystemLogCapture::unavailableReason() {
    if (geteuid() != 0) {
        return "needs root, to mount a private /dev";
    }
    std::string own = mountNamespaceOf("self");
    if (own.empty()) {
        return "cannot read /proc/self/ns/mnt";
    }
    // PID 1's namespace is the host's, but may be unreadable (as under some
    // VM inits); the parent, ctest or a shell, is still on the host's.
    bool compared = false;
    for (const std::string &process : {std::string("1"), std::to_string(getppid())}) {
        std::string other = mountNamespaceOf(process);
        if (other == own) {
            return "shares the mount namespace of process " + process +
                   "; run it under unshare -m --propagation private, as ctest does";
        }
        compared = compared || !other.empty();
    }
    if (!compared) {
        return "cannot tell this mount namespace from the host's";
    }
    return {};
}
