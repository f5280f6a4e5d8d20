// The module's Preferences dialog: filled from the settings, and after OK
// written back into them.
#include "globals.h"

#include "GlobalOptionsWindow.h"

#include <QCheckBox>
#include <QLineEdit>

namespace globals {

void gVapomonPreferences() {
    GlobalOptionsWindow dialog;
    dialog.AutoStartCheckBox->setChecked(gStartSamplingOnStartup);
    dialog.LogUnitsCheckBox->setChecked(gSkipLoggingUnits);
    dialog.AuthRequiredCheckBox->setChecked(gSMTPNeedAuth);
    // Stored credentials are put into the dialog only while authentication is on.
    if (gSMTPNeedAuth) {
        dialog.SMTPUsername->setText(gSMTPServerUsername);
        dialog.SMTPPassword->setText(gSMTPServerPassword);
    }
    dialog.SMTPServer->setText(gSMTPServer);
    dialog.SMTPFrom->setText(gMailSenderAddress);
    // Blocks in its own event loop until the dialog closes; the dialog object outlives it, so its
    // controls can still be read below.
    dialog.exec();
    if (dialog.canceled) {
        // Nothing has been written yet, so a cancel leaves every setting as it was.
        return;
    }
    gStartSamplingOnStartup = dialog.AutoStartCheckBox->isChecked();
    gSkipLoggingUnits = dialog.LogUnitsCheckBox->isChecked();
    gSMTPNeedAuth = dialog.AuthRequiredCheckBox->isChecked();
    gSMTPServerUsername = dialog.SMTPUsername->text();
    gSMTPServerPassword = dialog.SMTPPassword->text();
    gSMTPServer = dialog.SMTPServer->text();
    gMailSenderAddress = dialog.SMTPFrom->text();
    // Must come last: the rule reads the server, the authentication switch and the credentials
    // stored just above.
    gApplyMailReadinessRule();
}

} // namespace globals
