#pragma once

#include "EmailMessage.h"

#include <QString>

// The e-mail about a failed sample: to each comma-separated address of
// addresses (blanks around them removed, empty fields skipped), with the
// user's subject after the program's prefix, telling the status's long text.
EmailMessage BuildSamplingErrorEmail(const QString &addresses, const QString &subject, const QString &longText);
