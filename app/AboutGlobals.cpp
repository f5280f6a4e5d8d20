// The module's About window driver.
#include "globals.h"

#include "AboutWindow.h"
#include "MakerContact.h"
#include "VapomonVersion.h"
#include "VersionText.h"

#include <QLabel>

namespace globals {

void gAboutVapomon() {
    // Deleted when it closes: the module keeps no reference to it.
    auto *window = new AboutWindow;
    window->URL->setText(QString::fromLatin1(MakerContact::kWebAddress));
    window->VapomonVer->setText(BuildVersionText(kVapomonMajorVersion, kVapomonMinorVersion, kVapomonBugVersion,
                                                 kVapomonStageCode, gMacBuildType));
    window->DylibVer->setText(gDylibVersionString);
    window->show();
}

} // namespace globals
