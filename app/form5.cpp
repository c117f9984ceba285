// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form5.h"

#include "accessibleroles.h"
#include "boardimages.h"
#include "builtinpictures.h"
#include "chosensize.h"
#include "decoderprocess.h"
#include "endgame.h"
#include "executablefolder.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "framehints.h"
#include "keeponscreen.h"
#include "look.h"
#include "picturedialog.h"
#include "picturefile.h"
#include "picturefilereport.h"
#include "pictureload.h"
#include "placement.h"
#include "programrandom.h"
#include "windowsystem.h"
#include "words.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace {

constexpr TwipsRect kCommand1{0, 0, 2655, 2655};
constexpr TwipsRect kCommand2{2640, 0, 2655, 2655}; // overlaps Command1 by one pixel
constexpr TwipsRect kCommand3{0, 2640, 5295, 615};

QPushButton *thumbnailButton(const QString &thumbnail, const TwipsRect &place, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setGeometry(place.pixels());
    const QPixmap picture = builtinPixmap(thumbnail, button->devicePixelRatioF());
    button->setIcon(picture);
    // In logical pixels, never more than the button: a master scaled to a fractional ratio is a
    // fraction of a pixel larger.
    const QSizeF logical = picture.deviceIndependentSize();
    button->setIconSize(QSize(int(logical.width()), int(logical.height())));
    return button;
}

// A dropped picture is only read: whatever the source proposes, the answer is Copy, so that no file
// manager takes the drop for a move and deletes the player's photo.
void takeAsCopy(QDropEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// A picture file dragged from a file manager: the first file of the drop.
QByteArray droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty() || !data->urls().constFirst().isLocalFile())
        return {};
    return QFile::encodeName(data->urls().constFirst().toLocalFile());
}

} // namespace

Form5::Form5(const QByteArray &pictureFolder, QWidget *parent)
    : QWidget(parent)
    , m_pictureFolder(pictureFolder)
{
    setAccessibleRole(this, QAccessible::Window);
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(Shown::kCaption);
    setWindowIcon(Look::programIcon32());
    setFixedFrame(this, TitleBar::WithCaption, Placement::kMenuPixels);
    keepOnScreen(this, CloseRequest::Honoured, WhenRestored::TakesFocus);
    setAccessibleDescription(Spoken::menu());
    setAcceptDrops(true);
    setupButtons();
    setupKeyboard();
}

Form5::~Form5() = default;

void Form5::setupButtons()
{
    m_command1 = thumbnailButton(QStringLiteral("thumbnailB.jpg"), kCommand1, this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setAccessibleName(Spoken::kPictureB);
    m_command1->setAccessibleDescription(Spoken::kOpensBoard);
    m_command2 = thumbnailButton(QStringLiteral("thumbnailA.jpg"), kCommand2, this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setAccessibleName(Spoken::kPictureA);
    m_command2->setAccessibleDescription(Spoken::kOpensBoard);

    m_command3 = new QPushButton(Shown::kExit, this);
    m_command3->setObjectName(QStringLiteral("Command3"));
    m_command3->setGeometry(kCommand3.pixels());
    m_command3->setFont(Look::exitFont());
    m_command3->setAccessibleDescription(Spoken::kExitDescription);
    Look::setButtonColour(m_command3, Look::kRed);

    connect(m_command1, &QPushButton::clicked, this, &Form5::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &Form5::Command2_Click);
    connect(m_command3, &QPushButton::clicked, this, &Form5::Command3_Click);
}

void Form5::setupKeyboard()
{
    setTabOrder(m_command1, m_command2);
    setTabOrder(m_command2, m_command3);
    m_command1->setFocus();
    // Whether the board is chosen by keys or by the mouse decides whether it opens showing the
    // keyboard's frame; Space is taken by the button itself, so the buttons' own input is watched.
    for (QPushButton *button : {m_command1, m_command2, m_command3})
        button->installEventFilter(this);
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, &Form5::askForPicture);
}

bool Form5::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        m_choosingByKeys = true;
    else if (event->type() == QEvent::MouseButtonPress)
        m_choosingByKeys = false;
    return QWidget::eventFilter(watched, event);
}

void Form5::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // With no window manager to give it, the keyboard would follow the pointer instead.
    activateWindow();
}

void Form5::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    m_idleWork.menuPainted(this);
}

void Form5::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter press the focused button, as Space does; no button is the default one.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget())) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void Form5::dragEnterEvent(QDragEnterEvent *event)
{
    if (!isBusy() && !droppedFile(event->mimeData()).isEmpty())
        takeAsCopy(event);
}

void Form5::dropEvent(QDropEvent *event)
{
    const QByteArray path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    takeAsCopy(event);
    m_choosingByKeys = false;
    // Once the drop is over: the file manager that sent it waits for its end, and a message about a
    // bad file must not keep it waiting.
    QMetaObject::invokeMethod(
            this, [this, path] { openPicture(path); }, Qt::QueuedConnection);
}

void Form5::askForPicture()
{
    if (isBusy())
        return;
    const QByteArray path = ::askForPicture(this);
    if (!path.isEmpty())
        openPicture(path);
}

void Form5::openPicture(const QByteArray &path, WhenRefused whenRefused, std::optional<Grid> size)
{
    if (isBusy())
        return;
    rememberPictureFolder(path);
    // With no window of the game's up (it was started with this picture), the notice goes up first,
    // as the menu would: a picture read within a frame takes it down before it is ever painted.
    if (!isVisible())
        showReadingNotice(path);
    const Grid grid = size.value_or(rememberedGrid());
    // The square the reference window shows, of the classic board's side; a board of another grid
    // cuts its tiles from it brought to its own side, a few pixels less.
    const int side = ownPictureSide(Grid::classic(), devicePixelRatioF());
    const PictureRequest request{PictureRequest::Kind::Square, QSize(side, side), grid.leastPictureSide()};
    readPicture(PictureRead([path, request](const std::atomic_bool *stop) {
                    return readPictureConfined(gameDecoderCommand(), path, request, stop);
                }),
                [this, path, grid, whenRefused](const PictureFile &file) {
                    showOwnPicture(path, file, grid, whenRefused);
                });
}

void Form5::showReadingNotice(const QByteArray &path)
{
    const QString name = QFileInfo(QFile::decodeName(path)).fileName();
    if (!m_readingNotice)
        m_readingNotice = std::make_unique<ReadingNotice>(name);
    m_readingNotice->show();
}

void Form5::showOwnPicture(const QByteArray &path, PictureFile file, Grid grid, WhenRefused whenRefused)
{
    if (file.problem) {
        // A picture handed over while the message was up takes the game on from here.
        if (reportBadPictureFile(path, file.problem) == ReportClosed::Replaced)
            return;
        // Once the event loop runs: the game may have been started with this picture, before it does.
        if (whenRefused == WhenRefused::EndGame)
            QMetaObject::invokeMethod(
                    qApp, [] { endGame(1); }, Qt::QueuedConnection);
        return;
    }
    file.image.setDevicePixelRatio(devicePixelRatioF());
    file.image = overBackdrop(file.image);
    hide();
    // The reference window has the picture before it first shows.
    m_companions.reference().setPicture(QPixmap::fromImage(file.image));
    const OwnPicture picture{file.image, QFileInfo(QFile::decodeName(path)).fileName(), grid,
                             std::min(file.size.width(), file.size.height())};
    auto board = std::make_unique<Form1>(m_companions, ProgramRandom::instance(), picture);
    rememberGrid(grid);
    connect(board.get(), &BoardWindow::sizeChanged, this, [](int columns) { rememberGrid(*Grid::ofColumns(columns)); });
    showBoard(std::move(board));
    letGoOfWindow();
}

Form5::HandOver Form5::takePicture(const QByteArray &path, std::optional<Grid> size)
{
    if (isBusy()) {
        bringToFront();
        return m_board ? HandOver::BoardInPlay : HandOver::Reading;
    }
    // A message about an earlier picture gives way. With no menu on screen (the game was started with
    // that picture), there is nothing to go back to should this one be refused too.
    const WhenRefused whenRefused = isVisible() ? WhenRefused::StayOnMenu : WhenRefused::EndGame;
    // The notice is up before the message goes: with no window of the game's left on screen, even
    // for a moment, Qt would end the game.
    if (!isVisible())
        showReadingNotice(path);
    replaceBadPictureReport();
    // Until its read begins, the picture is the one pending: a burst of pictures hands over one, and
    // every other caller is told that another is on its way.
    m_picturePending = true;
    QMetaObject::invokeMethod(
            this,
            [this, path, whenRefused, size] {
                m_picturePending = false;
                openPicture(path, whenRefused, size);
            },
            Qt::QueuedConnection);
    return HandOver::Opened;
}

void Form5::readPicture(PictureRead read, std::function<void(const PictureFile &)> done)
{
    m_reading = true;
    read.whenRead(this, [this, done = std::move(done)](const PictureFile &file) {
        m_reading = false;
        m_readingNotice.reset();
        if (m_busyPointer) {
            m_busyPointer = false;
            QApplication::restoreOverrideCursor();
        }
        done(file);
    });
    // Still reading after a frame's time: the player sees the game is at work.
    if (m_reading) {
        m_busyPointer = true;
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
}

void Form5::Command1_Click() { chooseBoard(BoardPicture::B); }

void Form5::Command2_Click() { chooseBoard(BoardPicture::A); }

void Form5::Command3_Click() { endGame(0); }

void Form5::chooseBoard(BoardPicture picture)
{
    if (isBusy())
        return;
    // The file is read beside the board's opening, on the other processor, and its picture (or its
    // fault) is dealt with once the board is open, as ever.
    const QByteArray path = m_pictureFolder + '/' + pictureFileName(picture);
    PictureRead read([path](const std::atomic_bool *stop) {
        return readPictureConfined(gameDecoderCommand(), path,
                                   {PictureRequest::Kind::Corner, Placement::kReference.pixels().size()}, stop);
    });
    // The menu stays loaded but is never seen again: one run plays one board.
    hide();
    openBoard(picture);
    letGoOfWindow();
    readPicture(std::move(read), [this, path](const PictureFile &file) { showPictureFile(path, file); });
}

void Form5::openBoard(BoardPicture picture)
{
    if (picture == BoardPicture::A)
        showBoard(std::make_unique<Form1>(m_companions, ProgramRandom::instance()));
    else
        showBoard(std::make_unique<Form4>(m_companions, ProgramRandom::instance()));
}

void Form5::showBoard(std::unique_ptr<BoardWindow> board)
{
    m_board = std::move(board);
    m_board->show();
    m_board->activateWindow();
    if (m_choosingByKeys)
        m_board->showKeyboardFocus();
    // The window manager maps the three windows meanwhile: for a built-in board, while its picture
    // file is read.
    sendToWindowSystem();
}

void Form5::showPictureFile(const QByteArray &path, const PictureFile &file)
{
    if (file.problem) {
        reportBadPictureFile(path, file.problem);
        // The board cannot be played without its picture.
        endGame(1);
        return;
    }
    m_companions.reference().setPicture(QPixmap::fromImage(file.image));
}

void Form5::bringToFront()
{
    QWidget *active = this;
    if (m_board) {
        m_companions.reference().raise();
        m_companions.counter().raise();
        active = m_board.get();
    }
    active->raise();
    active->activateWindow();
}

void Form5::letGoOfWindow()
{
    // The menu stays, but what the window system holds for it, its window and the memory its pixels
    // are drawn in, is let go once this click is over. Not sooner: the click is still being
    // delivered to that window.
    QMetaObject::invokeMethod(
            this, [this] { destroy(); }, Qt::QueuedConnection);
}
