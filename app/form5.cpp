// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form5.h"

#include "decodedasset.h"
#include "form1.h"
#include "form2.h"
#include "form4.h"
#include "look.h"
#include "executablefolder.h"
#include "picturefile.h"
#include "placement.h"
#include "programrandom.h"
#include "spokennames.h"
#include "windowframe.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

constexpr TwipsRect kCommand1{0, 0, 2655, 2655};
constexpr TwipsRect kCommand2{2640, 0, 2655, 2655};   // overlaps Command1 by one pixel
constexpr TwipsRect kCommand3{0, 2640, 5295, 615};

QPushButton *thumbnailButton(const QString &thumbnail, const TwipsRect &place, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setGeometry(place.pixels());
    const QPixmap picture = decodedPixmap(thumbnail);
    button->setIcon(picture);
    button->setIconSize(picture.size());
    return button;
}

} // namespace

Form5::Form5(const QByteArray &pictureFolder, QWidget *parent)
    : QWidget(parent)
    , m_pictureFolder(pictureFolder)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(Look::kCaption);
    setWindowIcon(Look::programIcon());
    setFixedFrame(this, TitleBar::WithCaption, Placement::kMenuPixels);

    m_command1 = thumbnailButton(QStringLiteral("thumbnailB.jpg"), kCommand1, this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command2 = thumbnailButton(QStringLiteral("thumbnailA.jpg"), kCommand2, this);
    m_command2->setObjectName(QStringLiteral("Command2"));

    m_command3 = new QPushButton(Look::kExit, this);
    m_command3->setObjectName(QStringLiteral("Command3"));
    m_command3->setGeometry(kCommand3.pixels());
    m_command3->setFont(Look::exitFont());
    Look::setButtonColour(m_command3, Look::kRed);

    m_command1->setAccessibleName(Spoken::kPictureB);
    m_command1->setAccessibleDescription(Spoken::kOpensBoard);
    m_command2->setAccessibleName(Spoken::kPictureA);
    m_command2->setAccessibleDescription(Spoken::kOpensBoard);
    setAccessibleDescription(Spoken::kMenu);
    keepOnScreen(this, CloseRequest::Honoured);

    setTabOrder(m_command1, m_command2);
    setTabOrder(m_command2, m_command3);
    m_command1->setFocus();

    m_fontsTimer.setSingleShot(true);
    m_fontsTimer.setInterval(500);
    connect(&m_fontsTimer, &QTimer::timeout, this, &Form5::prepareBoardFonts);

    connect(m_command1, &QPushButton::clicked, this, &Form5::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &Form5::Command2_Click);
    connect(m_command3, &QPushButton::clicked, this, &Form5::Command3_Click);
}

Form5::~Form5() = default;

void Form5::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The menu's last paint on coming up is the one that shows it active, with the focused button
    // marked; after it, or a moment after the first should no window manager activate it, the menu
    // only waits for the player.
    if (!m_fontsPrepared) {
        if (isActiveWindow())
            QTimer::singleShot(0, this, &Form5::prepareBoardFonts);
        else if (!m_fontsTimer.isActive())
            m_fontsTimer.start();
    }
}

void Form5::prepareBoardFonts()
{
    if (m_fontsPrepared)
        return;
    m_fontsPrepared = true;
    m_fontsTimer.stop();
    // The board's and the counter's texts, laid out in their fonts, which a board would otherwise
    // find and load while it opens.
    Look::prepareText(Look::newGameFont(), Look::kNewGame);
    Look::prepareText(Look::counterFont(), QStringLiteral("0123456789"));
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

void Form5::Command1_Click()
{
    chooseBoard(Board::B);
}

void Form5::Command2_Click()
{
    chooseBoard(Board::A);
}

void Form5::Command3_Click()
{
    // exit, not quit: quit first asks every window to close, and the counter and reference windows refuse.
    QCoreApplication::exit(0);
}

void Form5::chooseBoard(Board board)
{
    if (m_board)
        return;
    // The menu stays loaded but is never seen again: one run plays one board.
    hide();
    if (board == Board::A)
        m_board = std::make_unique<Form1>(m_companions, ProgramRandom::instance());
    else
        m_board = std::make_unique<Form4>(m_companions, ProgramRandom::instance());
    m_board->show();
    // The window manager maps the three windows while the picture file is read.
    sendToWindowSystem();

    const QByteArray path = m_pictureFolder + (board == Board::A ? QByteArrayLiteral("/IMM1.JPG") : QByteArrayLiteral("/IMMB1.JPG"));
    const PictureFile picture = loadPictureFile(path, Placement::kReference.pixels().size());
    if (!picture.problem.isEmpty()) {
        // The board cannot be shown without its picture: say what is wrong with the file, then end.
        const QString text = pictureErrorText(shownPath(path), picture.problem);
        std::fprintf(stderr, "trevalo: %s\n", qUtf8Printable(text));
        std::fflush(stderr);
        QMessageBox box(QMessageBox::Critical, Look::kProgramTitle, text, QMessageBox::Ok);
        box.exec();
        QCoreApplication::exit(1);
        return;
    }
    m_companions.reference().setPicture(QPixmap::fromImage(picture.image));
    // The menu stays, but what the window system holds for it, its window and the memory its pixels
    // are drawn in, is let go once this click is over. Not sooner: the click is still being
    // delivered to that window.
    QMetaObject::invokeMethod(this, [this] { destroy(); }, Qt::QueuedConnection);
}
