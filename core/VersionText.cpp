/*
 * Formats the version text: 1, 2, 3 with stage 2 and type Debug gives 1.2.3 (Beta) Debug.
 */
#include "VersionText.h"

#include <array>

namespace {

// Each name carries the closing parenthesis.
constexpr std::array<const char *, 4> kStageNames = {"Development)", "Alpha)", "Beta)", "Release)"};

} // namespace

QString BuildVersionText(int major, int minor, int bug, int stageCode, const QString &buildType) {
    // at() throws for a stage outside 0 to 3; a negative one becomes a huge index in the cast.
    return QStringLiteral("%1.%2.%3 (").arg(major).arg(minor).arg(bug) +
           QString::fromLatin1(kStageNames.at(static_cast<size_t>(stageCode))) + QLatin1Char(' ') + buildType;
}
