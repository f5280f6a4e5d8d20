#pragma once

#include <QLockFile>
#include <QString>

// One Vapomon per user: two would take each other's sensor replies (hidraw
// hands every reply to every open descriptor) and write one preferences
// file. The lock lives in XDG_RUNTIME_DIR, or in the preferences folder when
// that is not set; it needs no session bus. A lock left by a program that
// died is taken over.
class SingleInstance {
  public:
    SingleInstance();

    // False when another Vapomon holds the lock. A lock that cannot be made
    // at all (a read-only folder) is no reason not to run: true then.
    bool TryTake();

  private:
    static QString LockPath();

    QLockFile lock_;
};
