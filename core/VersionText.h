#pragma once

#include <QString>

// The program's version as the About window shows it: "1.2.3 (Release)"
// and the build type after one blank. stageCode is 0 (Development) to 3
// (Release).
QString BuildVersionText(int major, int minor, int bug, int stageCode, const QString &buildType);
