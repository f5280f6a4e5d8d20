#pragma once

#include <QSortFilterProxyModel>

// Narrows a file dialog's QFileSystemModel to the folders (to move through)
// and the files that may be chosen as "special/application".
class ProgramFileFilter : public QSortFilterProxyModel {
    Q_OBJECT

  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
