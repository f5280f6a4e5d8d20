#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The About window: the logos, the program's and the driver's versions, the
// maker's contact block, a link to the maker's web address and the safety
// warning. Modeless; closing it deletes it, and it never keeps the program
// running once the main window has closed. gAboutVapomon fills and shows it.
class AboutWindow : public QWidget {
    Q_OBJECT

  public:
    AboutWindow();

    QLabel *ImageWell1 = nullptr;
    QLabel *ImageWell2 = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *VapomonVer = nullptr;
    QLabel *DylibVer = nullptr;
    QLabel *StaticText4 = nullptr;
    QLabel *URL = nullptr;
    QPushButton *Close = nullptr;
    QLabel *StaticText5 = nullptr;

    void URL_MouseExit();
    bool URL_MouseDown();
    void URL_MouseEnter();
    void URL_MouseUp();
    void Close_Action();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Return and Enter press the default button Close.
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void Layout();
    void CreateControls();
    void CreateControls0();
};
