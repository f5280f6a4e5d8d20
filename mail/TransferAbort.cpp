#include "TransferAbort.h"

#include <sys/socket.h>

void TransferAbort::Abort() {
    std::lock_guard lock(mutex_);
    aborted_ = true;
    // Shut down, not closed: the descriptor stays curl's until it closes it,
    // so no other file can take its number meanwhile.
    for (int socket : sockets_) {
        shutdown(socket, SHUT_RDWR);
    }
}

bool TransferAbort::Opened(int socket) {
    std::lock_guard lock(mutex_);
    if (aborted_) {
        return false;
    }
    sockets_.insert(socket);
    return true;
}

void TransferAbort::Closing(int socket) {
    std::lock_guard lock(mutex_);
    sockets_.erase(socket);
}
