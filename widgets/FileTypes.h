#pragma once

#include <QString>
#include <QStringList>

// The program's two kinds of file. Linux knows no type or creator codes and
// its file choosers need nothing registered: the codes only complete each
// kind's description.
namespace FileTypes {

struct FileType {
    QString Name;
    QStringList Extensions;
    QString MacType;
    QString MacCreator;
};

inline const FileType pText{QStringLiteral("text"), {}, QStringLiteral("TEXT"), QStringLiteral("R*ch")};
inline const FileType pSpecialApplication{
    QStringLiteral("special/application"), {QStringLiteral(".app")}, QStringLiteral("APPL"), {}};

// Whether path may be chosen as a "special/application", the program to run
// on an alarm: an existing regular file (or a link to one) that this user may
// execute. Linux programs carry no extension, so ".app" plays no part.
bool IsSpecialApplication(const QString &path);

} // namespace FileTypes
