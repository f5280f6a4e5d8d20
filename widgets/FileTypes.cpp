#include "FileTypes.h"

#include <QFileInfo>

namespace FileTypes {

bool IsSpecialApplication(const QString &path) {
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable();
}

} // namespace FileTypes
