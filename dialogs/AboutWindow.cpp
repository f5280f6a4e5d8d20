/*
 * Builds the About window at fixed positions and runs its link and its Close button. The
 * constructor sets up the window first and the controls second, because some of them derive their
 * fonts from the window's. The link is a plain label: an event filter turns its mouse events into
 * calls of the URL_ methods, which change the cursor and the colour and open the browser on
 * release. The two version labels start empty and are public for the caller to fill.
 */
#include "AboutWindow.h"

#include "MakerContact.h"
#include "Pictures.h"
#include "TextColour.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QUrl>

namespace {

constexpr int kWidth = 582;
constexpr int kHeight = 349;
const QColor kLinkIdle(0, 0, 255);
const QColor kLinkPressed(255, 0, 0);

// Each label starts out black; one that needs another colour gets it afterwards, as URL does.
QLabel *Label(QWidget *window, const char *name, const QString &text, QRect geometry,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto *label = new QLabel(text, window);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    SetTextColour(label, Qt::black);
    return label;
}

// The picture is drawn at its own size, centred in the geometry, since a QLabel does not scale a
// pixmap unless told to.
QLabel *ImageWell(QWidget *window, const char *name, const QPixmap &picture, QRect geometry) {
    QLabel *well = Label(window, name, QString(), geometry, Qt::AlignCenter);
    well->setPixmap(picture);
    return well;
}

QString ContactBlock() {
    return QStringList{QString::fromUtf8(MakerContact::kName), QString::fromUtf8(MakerContact::kStreet),
                       QString::fromUtf8(MakerContact::kTown),
                       QStringLiteral("Fax: ") + QString::fromUtf8(MakerContact::kFax),
                       QStringLiteral("Phone: ") + QString::fromUtf8(MakerContact::kPhone)}
        .join(QLatin1Char('\n'));
}

} // namespace

AboutWindow::AboutWindow() {
    Layout();
    CreateControls();
}

void AboutWindow::Layout() {
    setWindowTitle(QStringLiteral("About Vapomon"));
    // CustomizeWindowHint drops the default title-bar hints, so that only the title and the close
    // button named here are asked for.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(kWidth, kHeight);
    // The window must be created with new, and a pointer kept to it is no longer valid once it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    // This has to happen before the controls are made: CreateControls0 copies font() for its bold,
    // underlined and italic texts.
    QFont systemFont = font();
    systemFont.setPixelSize(12);
    setFont(systemFont);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // rect().center() is (290, 174) for this size, so an available area centred at (960, 540)
        // puts the top left corner at (670, 366).
        move(screen->availableGeometry().center() - rect().center());
    }
}

void AboutWindow::CreateControls() {
    CreateControls0();
}

void AboutWindow::CreateControls0() {
    ImageWell1 = ImageWell(this, "ImageWell1", corvane(), {31, 5, 518, 49});
    ImageWell2 = ImageWell(this, "ImageWell2", zolmlogo(), {31, 88, 160, 64});
    StaticText1 = Label(this, "StaticText1", QStringLiteral("Vapomon Version: "), {203, 95, 121, 20});
    StaticText2 = Label(this, "StaticText2", QStringLiteral("ZOLM Dylib Version: "), {203, 124, 128, 20});
    VapomonVer = Label(this, "VapomonVer", QString(), {328, 95, 226, 20});
    DylibVer = Label(this, "DylibVer", QString(), {328, 124, 226, 20});

    StaticText4 = Label(this, "StaticText4", ContactBlock(), {207, 165, 201, 81}, Qt::AlignCenter);
    QFont bold = font();
    bold.setBold(true);
    StaticText4->setFont(bold);

    URL = Label(this, "URL", QStringLiteral("URL"), {150, 304, 318, 25}, Qt::AlignCenter);
    QFont underlined = font();
    underlined.setUnderline(true);
    URL->setFont(underlined);
    SetTextColour(URL, kLinkIdle);
    // A QLabel has no clicked signal, so its mouse events are caught on their way to it. URL is
    // already set here, which eventFilter needs for its comparison.
    URL->installEventFilter(this);

    Close = new QPushButton(QStringLiteral("Close"), this);
    Close->setObjectName(QStringLiteral("Close"));
    Close->setGeometry(489, 309, 69, 20);
    Close->setDefault(true);
    connect(Close, &QPushButton::clicked, this, &AboutWindow::Close_Action);

    StaticText5 = Label(this, "StaticText5",
                        QStringLiteral("THIS DEVICE IS NOT TO BE USED IN ANY APPLICATION WERE THE USE, MISUSE, OR "
                                       "FAILURE OF THIS DEVICE COULD CAUSE HARM TO PEOPLE."),
                        {31, 258, 527, 39}, Qt::AlignCenter);
    StaticText5->setWordWrap(true);
    QFont italic = font();
    italic.setItalic(true);
    StaticText5->setFont(italic);
}

// Acts on the link label's events only. Enter and Leave change the cursor and still go on to the
// label; a press and a release end here, because returning true stops them.
bool AboutWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched != URL) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Enter:
        URL_MouseEnter();
        break;
    case QEvent::Leave:
        URL_MouseExit();
        break;
    case QEvent::MouseButtonPress:
        return URL_MouseDown();
    case QEvent::MouseButtonRelease:
        URL_MouseUp();
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void AboutWindow::URL_MouseEnter() {
    URL->setCursor(Finger());
}

void AboutWindow::URL_MouseExit() {
    URL->setCursor(Qt::ArrowCursor);
}

bool AboutWindow::URL_MouseDown() {
    SetTextColour(URL, kLinkPressed);
    return true;
}

void AboutWindow::URL_MouseUp() {
    SetTextColour(URL, kLinkIdle);
    // The fixed address only, whatever the label shows: nothing else is
    // ever handed to the browser.
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(MakerContact::kWebAddress)));
}

void AboutWindow::Close_Action() {
    close();
}

// A plain QWidget does not press its default button on Return as a QDialog does, so the keys are
// handled here.
void AboutWindow::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, which is therefore masked out; with
    // Shift or Ctrl held the key goes to QWidget instead.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // click() emits clicked, so the key takes the same path as the mouse, through
        // Close_Action.
        Close->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
