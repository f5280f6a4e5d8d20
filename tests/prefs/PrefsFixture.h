#pragma once

#include "FileReference.h"
#include "PreferencesFile.h"
#include "WindowFixture.h"

#include <QFile>
#include <QSaveFile>

// A main window that reads the preferences file as it stands, and a way to
// end a run as the user does (closing the window saves) and start the next.
class PrefsTest : public OpenedAppTest {
  protected:
    Vapomon *OpenWindow() { return Vapomon::Shared(); }

    void CloseAndStartAgain() {
        Vapomon::Existing()->close();
        app()->ReleaseAll();
        alerts.clear();
        app()->Event_Open();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    static void WriteFile(const QByteArray &bytes) {
        QFile file(PreferencesFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray FileBytes() {
        QFile file(PreferencesFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A preferences file in the form the program writes, with these
    // attributes in its two settings elements.
    static QByteArray PrefsFile(const QString &vapomonAttributes, const QString &zolmAttributes) {
        return QStringLiteral("<?xml version=\"1.0\"?>\n<ROOT>\n<VERSIONS PrefsVersion=\"1.0\"/>\n<Vapomon %1/>\n"
                              "<ZOLM %2/>\n</ROOT>\n")
            .arg(vapomonAttributes, zolmAttributes)
            .toUtf8();
    }

    // The attribute text of a file reference, as the writer escapes it.
    static QString Reference(const QString &path) {
        return EncodeFileReference(path).replace(QLatin1Char('\n'), QStringLiteral("&#10;"));
    }
};
