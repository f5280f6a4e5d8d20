/*
 * Mounts a small tmpfs and can fill it to a chosen remainder. An empty unavailableReason_ doubles
 * as the sign that the mount succeeded, and the destructor relies on it to unmount only what was
 * mounted here.
 */
#include "SmallDisk.h"

#include "SystemLogCapture.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

SmallDisk::SmallDisk(const std::string &folder, long pages) : folder_(folder) {
    unavailableReason_ = SystemLogCapture::unavailableReason();
    if (!unavailableReason_.empty()) {
        return;
    }
    const std::string size = "size=" + std::to_string(pages * pageSize());
    if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, size.c_str()) != 0) {
        unavailableReason_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
}

SmallDisk::~SmallDisk() {
    if (unavailableReason_.empty()) {
        // MNT_DETACH takes the mount away at once, even if a file on it is still open.
        umount2(folder_.c_str(), MNT_DETACH);
    }
}

bool SmallDisk::fillAllBut(const std::string &path, long long room) const {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const std::vector<char> page(static_cast<size_t>(pageSize()), 'x');
    long long size = 0;
    ssize_t written = 0;
    while ((written = write(fd, page.data(), page.size())) > 0) {
        size += written;
    }
    // Only a write refused for lack of space proves the disk full; errno must be read before
    // another call changes it.
    const bool full = written < 0 && errno == ENOSPC;
    // Rounds up to whole pages: with 4096-byte pages, a room of 5000 gives 9095 / 4096 = 2 pages,
    // so 8192 bytes are given back.
    const long long roomPages = (room + pageSize() - 1) / pageSize();
    const bool truncated = ftruncate(fd, size - roomPages * pageSize()) == 0;
    close(fd);
    return full && truncated;
}

long SmallDisk::pageSize() {
    return sysconf(_SC_PAGESIZE);
}
