#pragma once

#include <QMenuBar>
#include <QPointer>

class QAction;
class QMenu;

// The program's one menu bar: File, Edit and, where Linux desktops put the
// About item, Help. Each item is a QAction whose objectName is its name.
class MenuBar1 : public QMenuBar {
    Q_OBJECT

  public:
    // The one instance, made on the first call. Whoever shows it (the main
    // window) owns it.
    static MenuBar1 *Shared();

    // Finds an item by name anywhere in the bar, or null.
    QAction *Item(const QString &name) const;

    QMenu *FileMenu = nullptr;
    QAction *FileNew = nullptr;
    QAction *FileOpen = nullptr;
    QAction *FilePreferences = nullptr;
    QAction *FileQuit = nullptr;

    QMenu *EditMenu = nullptr;
    QAction *EditUndo = nullptr;
    QAction *UntitledMenu0 = nullptr;
    QAction *EditCut = nullptr;
    QAction *EditCopy = nullptr;
    QAction *EditPaste = nullptr;
    QAction *EditClear = nullptr;

    QMenu *HelpMenu = nullptr;
    QAction *AppleAbout = nullptr;

  private:
    MenuBar1();
    void Untitled1();
    void Untitled2();
    void UntitledHelp();

    static QPointer<MenuBar1> shared;
};
