#pragma once

#include <QString>

// One Vapomon per user: two would take each other's sensor replies (hidraw
// hands every reply to every open descriptor) and write one preferences
// file. The lock sits beside that file, whatever the environment, and the
// kernel holds it for the open descriptor: a holder that died frees it, and
// nothing written in the file counts.
class SingleInstance {
  public:
    enum class Outcome { Taken, HeldByAnother, Failed };

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Takes the lock for as long as this object lives. Failed: the lock
    // could not be made or taken at all, FailureReason says why.
    Outcome TryTake();
    QString FailureReason() const { return failureReason_; }

  private:
    int fd_ = -1;
    QString failureReason_;
};
