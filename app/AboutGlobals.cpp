// The module's About window driver.
#include "globals.h"

#include "AboutWindow.h"
#include "FittedText.h"
#include "MakerContact.h"
#include "VapomonVersion.h"
#include "VersionText.h"

#include <QLabel>

namespace globals {

void gAboutVapomon() {
    // Deleted when it closes: the module keeps no reference to it.
    auto *window = new AboutWindow;
    window->URL->setText(QString::fromLatin1(MakerContact::kWebAddress));
    // Wider than its label in some fonts, and more so with a two-digit
    // version part.
    SetFittedText(window->VapomonVer, BuildVersionText(kVapomonMajorVersion, kVapomonMinorVersion, kVapomonBugVersion,
                                                       kVapomonStageCode, gMacBuildType));
    window->DylibVer->setText(gDylibVersionString);
    window->show();
}

} // namespace globals
