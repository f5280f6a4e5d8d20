#include "ProgramFileFilter.h"

#include "FileTypes.h"

#include <QFileSystemModel>

bool ProgramFileFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const {
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (files == nullptr) {
        return false;
    }
    const QModelIndex index = files->index(sourceRow, 0, sourceParent);
    return files->isDir(index) || FileTypes::IsSpecialApplication(files->filePath(index));
}
