/*
 * Builds the File, Edit and Help menus once and hands out the bar through Shared. The Edit items
 * are wired here to whichever text field has the focus, while the File and About items get their
 * handlers from App. Items are reached through the public members or by object name through Item.
 */
#include "MenuBar1.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <functional>

// A QPointer turns null when the bar is deleted, for example with the window that owns it, so the
// next Shared call makes a new bar instead of returning a dangling pointer.
QPointer<MenuBar1> MenuBar1::shared;

namespace {

QAction *AddItem(QMenu *menu, const char *name, const QString &text, QKeySequence shortcut = {},
                 QAction::MenuRole role = QAction::NoRole) {
    QAction *item = menu->addAction(text);
    // This name is the key that Item searches for; the visible text can change without breaking a
    // lookup.
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    item->setMenuRole(role);
    return item;
}

// The standard editing commands act on the focused text field, if any.
template <typename Command> void ActOnFocusedField(QAction *item, Command command) {
    // The focus is looked up when the item is triggered, not when it is bound. With anything but a
    // QLineEdit focused, the command does nothing.
    QObject::connect(item, &QAction::triggered, item, [command] {
        if (auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
            // std::invoke accepts both forms passed in: QLineEdit member functions and the free
            // function ClearSelection.
            std::invoke(command, field);
        }
    });
}

// Clear removes the selection; without one, del() would take the character
// after the cursor.
void ClearSelection(QLineEdit *field) {
    if (field->hasSelectedText()) {
        field->del();
    }
}

} // namespace

MenuBar1 *MenuBar1::Shared() {
    if (shared == nullptr) {
        shared = new MenuBar1;
    }
    return shared;
}

MenuBar1::MenuBar1() {
    setObjectName(QStringLiteral("MenuBar1"));
    // The order of these calls is the order of the menus in the bar.
    Untitled1();
    Untitled2();
    UntitledHelp();
}

void MenuBar1::Untitled1() {
    FileMenu = addMenu(QStringLiteral("&File"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    FileNew = AddItem(FileMenu, "FileNew", QStringLiteral("New..."), QKeySequence(QStringLiteral("Ctrl+N")));
    FileOpen = AddItem(FileMenu, "FileOpen", QStringLiteral("Open..."), QKeySequence(QStringLiteral("Ctrl+O")));
    FilePreferences =
        AddItem(FileMenu, "FilePreferences", QStringLiteral("Preferences..."), {}, QAction::PreferencesRole);
    FileQuit = AddItem(FileMenu, "FileQuit", QStringLiteral("Quit"), QKeySequence(QStringLiteral("Ctrl+Q")),
                       QAction::QuitRole);
}

void MenuBar1::Untitled2() {
    EditMenu = addMenu(QStringLiteral("&Edit"));
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    EditUndo = AddItem(EditMenu, "EditUndo", QStringLiteral("&Undo"), QKeySequence(QStringLiteral("Ctrl+Z")));
    UntitledMenu0 = EditMenu->addSeparator();
    UntitledMenu0->setObjectName(QStringLiteral("UntitledMenu0"));
    EditCut = AddItem(EditMenu, "EditCut", QStringLiteral("Cu&t"), QKeySequence(QStringLiteral("Ctrl+X")));
    EditCopy = AddItem(EditMenu, "EditCopy", QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C")));
    EditPaste = AddItem(EditMenu, "EditPaste", QStringLiteral("&Paste"), QKeySequence(QStringLiteral("Ctrl+V")));
    EditClear = AddItem(EditMenu, "EditClear", QStringLiteral("Clear"));

    ActOnFocusedField(EditUndo, &QLineEdit::undo);
    ActOnFocusedField(EditCut, &QLineEdit::cut);
    ActOnFocusedField(EditCopy, &QLineEdit::copy);
    ActOnFocusedField(EditPaste, &QLineEdit::paste);
    ActOnFocusedField(EditClear, ClearSelection);
}

void MenuBar1::UntitledHelp() {
    HelpMenu = addMenu(QStringLiteral("&Help"));
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    AppleAbout = AddItem(HelpMenu, "AppleAbout", QStringLiteral("About Vapomon..."), {}, QAction::AboutRole);
}

QAction *MenuBar1::Item(const QString &name) const {
    // The search is recursive, so it reaches the items, which are children of the menus and not of
    // the bar. App looks up FileNew, FileOpen and FilePreferences this way, so those names must
    // stay in step.
    return findChild<QAction *>(name);
}
