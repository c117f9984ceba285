// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start menu offscreen: its buttons, the choice of a board with its picture file, and a picture of
// the player's own, dropped on it or chosen with Ctrl+O.
#include "boardfixture.h"
#include "boardwindow.h"
#include "cells.h"
#include "chosensize.h"
#include "encodedpictures.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"
#include "italianfilemodel.h"
#include "look.h"
#include "messageboxcatcher.h"
#include "picturedialog.h"
#include "qtitalian.h"
#include "runninggame.h"
#include "testmain.h"
#include "tilewidget.h"

#include <QAccessible>
#include <QBuffer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <climits>

namespace {

// Returns an image of one colour. A QImage built from a size alone holds uninitialised pixels, so
// the fill is what gives it defined content.
QImage solid(QColor colour, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Counts top-level widgets of type T, hidden ones included. The cast also matches classes derived
// from T, so the zero counts in chooseBoard hold only while neither Form1 nor Form4 derives from
// the other.
template <typename T>
int windowsOfType()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += qobject_cast<T *>(w) != nullptr;
    return count;
}

// A file dragged from a file manager and dropped on the menu, as Qt delivers it.
bool dropFile(Form5 &menu, const QString &path)
{
    // The events keep just a pointer to this data. sendEvent delivers before it returns, so the
    // local object outlives both deliveries.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint middle = menu.rect().center();
    // The enter event has to come first: Qt offers a drop to a widget only after it has accepted
    // the drag, so a refused enter ends the attempt here with false. A true result means the menu
    // took the file, not that the picture can be read; ownPictureRefused gets true for a damaged
    // file and its message comes later.
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&menu, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&menu, &drop);
    return drop.isAccepted();
}

// A short write counts as a failure. The file is closed when the function returns, so its content
// is flushed before the menu reads it.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The player's picture: the left half red, the right half blue, a landscape whose square is the middle.
QString writeOwnPicture(const QTemporaryDir &folder, const QString &name)
{
    // The middle square of 600 x 400 runs from x = 100 to 499, so the colours meet at its centre:
    // 200 columns of red, then 200 of blue. Shrunk to 325 pixels, the border falls near x = 162. A
    // failed save gives an empty path.
    QImage picture(QSize(600, 400), QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 400; ++y)
        for (int x = 300; x < 600; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    const QString path = folder.filePath(name);
    return picture.save(path, "PNG") ? path : QString();
}

} // namespace

class MenuTest : public QObject
{
    Q_OBJECT

private slots:
    void menuLayout();
    void iconSizesOnceShown();
    void keyboardOrder();
    void chooseBoard_data();
    void chooseBoard();
    void screenReaderNames();
    void ownPictureDropped();
    void seeThroughPicture_data();
    void seeThroughPicture();
    void ownPictureRefused_data();
    void ownPictureRefused();
    void ctrlOChoosesAPicture();
    void fileListInItalian();
    void handedOverByUri_data();
    void handedOverByUri();
    void uriNamesNoPicture_data();
    void uriNamesNoPicture();
    void onePicturePendingAtATime();
    void longPathOnOneLine();
    void sizeRemembered_data();
    void sizeRemembered();
    void sizeHandedOver();
    void sizeAsked_data();
    void sizeAsked();
};

void MenuTest::menuLayout()
{
    // The argument is the folder the boards' picture files are read from, as chooseBoard shows.
    // This one does not exist, and the menu must still come up complete, with the thumbnails built
    // into the program.
    Form5 menu(QByteArrayLiteral("/nonexistent"));
    QCOMPARE(menu.windowTitle(), QStringLiteral("Trevalo"));
    QCOMPARE(menu.size(), QSize(353, 217));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(menu.minimumSize(), menu.maximumSize());
    QVERIFY(!(menu.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(menu.windowFlags() & Qt::WindowCloseButtonHint);
    // The one 32-pixel image as the menu first shows; its other sizes come once it is painted.
    QCOMPARE(menu.windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});

    // The buttons overlap by one pixel, so their frames share a line. Command1 covers columns 0 to
    // 176 and Command2 starts at 176, ending at 176 + 177 = 353, the window's width; Command3
    // starts at row 176 and ends at 176 + 41 = 217, its height.
    QCOMPARE(menu.Command1()->geometry(), QRect(0, 0, 177, 177));
    QCOMPARE(menu.Command2()->geometry(), QRect(176, 0, 177, 177));
    QCOMPARE(menu.Command3()->geometry(), QRect(0, 176, 353, 41));
    QVERIFY(menu.Command1()->text().isEmpty() && menu.Command2()->text().isEmpty());
    QCOMPARE(menu.Command1()->iconSize(), QSize(177, 177));
    // The left button wears picture B and the right one A. chooseBoard checks the same crossing in
    // play: Command1 leads to Form4, Command2 to Form1.
    QCOMPARE(menu.Command1()->icon().pixmap(177, 177).toImage(), QPixmap(QStringLiteral(":/thumbnailB.jpg")).toImage());
    QCOMPARE(menu.Command2()->icon().pixmap(177, 177).toImage(), QPixmap(QStringLiteral(":/thumbnailA.jpg")).toImage());

    QPushButton *esci = menu.Command3();
    QCOMPARE(esci->text(), QStringLiteral("ESCI"));
    QCOMPARE(esci->palette().color(QPalette::Button), QColor(255, 0, 0));
    QCOMPARE(esci->font().families().value(0), QStringLiteral("Times New Roman"));
    QCOMPARE(esci->font().pointSizeF(), 36.0);
    QCOMPARE(esci->font().weight(), QFont::Bold);
    for (QPushButton *b : {menu.Command1(), menu.Command2(), menu.Command3()})
        QVERIFY(!b->isDefault() && !b->autoDefault());
}

void MenuTest::iconSizesOnceShown()
{
    Form5 menu(QByteArrayLiteral("/nonexistent"));
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // The comparison is retried because the extra sizes are added after the first paint. The order
    // of the list counts too: 32 stays first and the others follow.
    QTRY_COMPARE(menu.windowIcon().availableSizes(), (QList<QSize>{{32, 32}, {16, 16}, {48, 48}, {64, 64}}));
}

void MenuTest::keyboardOrder()
{
    Form5 menu(QByteArrayLiteral("/nonexistent"));
    menu.show();
    menu.activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the key clicks below would
    // have no target.
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    QCOMPARE(QApplication::focusWidget(), menu.Command1());
    // The key goes to whichever widget has the focus now, so each Tab carries on from where the
    // last one led.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), menu.Command2());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), menu.Command3());
}

void MenuTest::chooseBoard_data()
{
    QTest::addColumn<bool>("left");
    // The zero doubles as a flag: chooseBoard sends a key when the value is not 0 and a mouse
    // click otherwise, and expects the keyboard frame on the same condition.
    QTest::addColumn<int>("key"); // 0: a mouse click
    QTest::addColumn<QString>("board");
    QTest::addColumn<QColor>("pictureColour");
    QTest::newRow("left thumbnail: picture B") << true << 0 << "Form4" << QColor(Qt::blue);
    QTest::newRow("right thumbnail: picture A") << false << 0 << "Form1" << QColor(Qt::red);
    // QPushButton's own code clicks on Return or Enter only for a default or auto-default button,
    // which menuLayout rules out here. These rows are therefore a separate case from Space, which
    // push buttons answer anyway.
    QTest::newRow("Return on the left thumbnail") << true << int(Qt::Key_Return) << "Form4" << QColor(Qt::blue);
    QTest::newRow("Enter on the right thumbnail") << false << int(Qt::Key_Enter) << "Form1" << QColor(Qt::red);
    QTest::newRow("Space on the right thumbnail") << false << int(Qt::Key_Space) << "Form1" << QColor(Qt::red);
}

void MenuTest::chooseBoard()
{
    QFETCH(bool, left);
    QFETCH(int, key);
    QFETCH(QString, board);
    QFETCH(QColor, pictureColour);

    // Each file a plain colour, so it is plain which one reached the reference window.
    QTemporaryDir folder;
    // The two files differ in shape as well as colour, 300 x 200 against 200 x 300, so the size
    // alone tells which one has arrived. JPEG is lossy even at quality 100, hence the tolerance
    // when the colour is compared.
    QVERIFY(solid(Qt::red, QSize(300, 200)).save(folder.filePath(QStringLiteral("IMM1.JPG")), "JPEG", 100));
    QVERIFY(solid(Qt::blue, QSize(200, 300)).save(folder.filePath(QStringLiteral("IMMB1.JPG")), "JPEG", 100));

    Form5 menu(QFile::encodeName(folder.path()));
    menu.show();
    QVERIFY(!menu.board());
    QVERIFY(!menu.companions().hasReference() && !menu.companions().hasCounter());

    QPushButton *thumbnail = left ? menu.Command1() : menu.Command2();
    if (key) {
        thumbnail->setFocus(Qt::TabFocusReason);
        QTest::keyClick(thumbnail, Qt::Key(key));
    } else {
        QTest::mouseClick(thumbnail, Qt::LeftButton);
    }

    QVERIFY(!menu.isVisible());
    // No waiting here: the board must exist by the time the click returns. A picture of the
    // player's own has to be read first, so those tests retry until the board appears.
    QVERIFY(menu.board());
    QCOMPARE(menu.board()->objectName(), board);
    QVERIFY(menu.board()->isVisible());
    // Chosen by keys, the board opens showing the keyboard's frame; by the mouse, it does not.
    QCOMPARE(menu.board()->testAttribute(Qt::WA_KeyboardFocusChange), key != 0);
    // Both types are counted, so a second board opened by mistake, or one of the wrong type, would
    // show.
    QCOMPARE(windowsOfType<Form1>(), board == QLatin1String("Form1") ? 1 : 0);
    QCOMPARE(windowsOfType<Form4>(), board == QLatin1String("Form4") ? 1 : 0);

    // The file is read on a thread of its own; one this small is in place at once, unless the machine
    // is too busy to read it within a frame.
    Form2 &reference = menu.companions().reference();
    QVERIFY(reference.isVisible());
    QTRY_COMPARE(reference.Picture().size(), left ? QSize(200, 300) : QSize(300, 200));
    // The colour is read only after the size has matched; earlier, the reference might not yet
    // hold the file's picture.
    const QColor shown = reference.Picture().toImage().pixelColor(10, 10);
    QVERIFY2(qAbs(shown.red() - pictureColour.red()) < 8 && qAbs(shown.blue() - pictureColour.blue()) < 8,
             qPrintable(shown.name()));

    Form3 &counter = menu.companions().counter();
    QVERIFY(counter.isVisible());
    QCOMPARE(counter.Label1().text(), QStringLiteral("0"));
    QVERIFY(counter.Timer1().isActive());

    // Once the click is over, the hidden menu gives up its window and the memory it was drawn in,
    // and stays hidden while the board plays on.
    QTRY_VERIFY(!menu.windowHandle());
    QVERIFY(!menu.isVisible());
    QVERIFY(menu.board()->isVisible());
    // The click shows that the board still answers once the menu's window no longer exists.
    QTest::mouseClick(menu.board()->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(counter.Label1().text(), QStringLiteral("0"));
}

// Asks the accessibility interface, the way a screen reader does, rather than the widget's own
// properties. Qt owns the interface, so it is not deleted here. An object without one yields a
// marker text, so that a comparison fails with a readable message instead of a null dereference.
QString spokenName(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

void MenuTest::screenReaderNames()
{
    QTemporaryDir folder;
    QVERIFY(solid(Qt::red, QSize(300, 200)).save(folder.filePath(QStringLiteral("IMM1.JPG")), "JPEG"));
    // The folder holds IMM1.JPG alone, because this test chooses just the right-hand thumbnail,
    // whose board uses that file.
    Form5 menu(QFile::encodeName(folder.path()));
    menu.show();
    QCOMPARE(spokenName(&menu), QStringLiteral("Trevalo"));
    QCOMPARE(spokenName(menu.Command1()), QStringLiteral("Immagine B, il fondale marino"));
    QCOMPARE(spokenName(menu.Command2()), QStringLiteral("Immagine A, il lago tra i monti"));
    QCOMPARE(spokenName(menu.Command3()), QStringLiteral("ESCI"));
    QCOMPARE(QAccessible::queryAccessibleInterface(menu.Command3())->text(QAccessible::Description),
             QStringLiteral("Chiude il gioco"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&menu)->role(), QAccessible::Window);

    menu.Command2()->click();
    BoardWindow &board = *menu.board();
    Form3 &counter = menu.companions().counter();
    QCOMPARE(spokenName(&board), QStringLiteral("Trevalo"));
    QCOMPARE(spokenName(board.Command1()), QStringLiteral("NUOVA PARTITA"));
    QCOMPARE(spokenName(&counter), QStringLiteral("Contatore dei secondi"));
    QCOMPARE(spokenName(&counter.Label1()), QStringLiteral("Secondi trascorsi: 0"));
    QCOMPARE(spokenName(&menu.companions().reference()), QStringLiteral("Immagine di riferimento"));
    // The element type is spelled out because the pointers are of different classes, and a bare
    // braced list of them has no common type to deduce.
    for (QWidget *w : std::initializer_list<QWidget *>{&board, &counter, &menu.companions().reference(),
                                                       menu.Command1(), board.Picture(1)})
        QVERIFY2(!QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description).isEmpty(),
                 qPrintable(w->objectName()));

    // Each tile says where it stands; after a move, both moved tiles say so.
    arrange(board, gapTradedWith(2, 2));
    // Entry n - 1 belongs to tile n, wherever it lies. Cells count from 0 in the code and from 1
    // in the spoken text: trading the gap with (2, 2) moves tile 13, whose home is row 3, column
    // 3, to row 5, column 5, and leaves the gap in its place.
    const QStringList names = {
            "Tessera 1, riga 1, colonna 1, al suo posto",   "Tessera 2, riga 1, colonna 2, al suo posto",
            "Tessera 3, riga 1, colonna 3, al suo posto",   "Tessera 4, riga 1, colonna 4, al suo posto",
            "Tessera 5, riga 1, colonna 5, al suo posto",   "Tessera 6, riga 2, colonna 1, al suo posto",
            "Tessera 7, riga 2, colonna 2, al suo posto",   "Tessera 8, riga 2, colonna 3, al suo posto",
            "Tessera 9, riga 2, colonna 4, al suo posto",   "Tessera 10, riga 2, colonna 5, al suo posto",
            "Tessera 11, riga 3, colonna 1, al suo posto",  "Tessera 12, riga 3, colonna 2, al suo posto",
            "Tessera 13, riga 5, colonna 5, fuori posto",   "Tessera 14, riga 3, colonna 4, al suo posto",
            "Tessera 15, riga 3, colonna 5, al suo posto",  "Tessera 16, riga 4, colonna 1, al suo posto",
            "Tessera 17, riga 4, colonna 2, al suo posto",  "Tessera 18, riga 4, colonna 3, al suo posto",
            "Tessera 19, riga 4, colonna 4, al suo posto",  "Tessera 20, riga 4, colonna 5, al suo posto",
            "Tessera 21, riga 5, colonna 1, al suo posto",  "Tessera 22, riga 5, colonna 2, al suo posto",
            "Tessera 23, riga 5, colonna 3, al suo posto",  "Tessera 24, riga 5, colonna 4, al suo posto",
            "Tessera vuota, riga 3, colonna 3, fuori posto"};
    for (int n = 1; n <= 25; ++n)
        QCOMPARE(spokenName(board.Picture(n)), names[n - 1]);

    // Tile 12 lies at row 3, column 2, just left of the gap, so the move is legal and the two
    // change places. The gap stays out of place because its home is row 5, column 5.
    board.Picture25_DragDrop(board.Picture(12));
    QCOMPARE(spokenName(board.Picture(12)), QStringLiteral("Tessera 12, riga 3, colonna 3, fuori posto"));
    QCOMPARE(spokenName(board.Picture(25)), QStringLiteral("Tessera vuota, riga 3, colonna 2, fuori posto"));

    // The timer's handler is called directly, so the count goes from 0 to 1 without waiting a
    // second.
    counter.Form3_Timer1_Timer();
    QCOMPARE(spokenName(&counter.Label1()), QStringLiteral("Secondi trascorsi: 1"));
}

void MenuTest::ownPictureDropped()
{
    QTemporaryDir folder;
    const QString path = writeOwnPicture(folder, QStringLiteral("mare.png"));
    Form5 menu(QByteArrayLiteral("/nonexistent"));
    menu.show();
    QVERIFY(dropFile(menu, path));
    // The drop returns before the picture has been read, so the board is waited for.
    QTRY_VERIFY(menu.board());
    BoardWindow &board = *menu.board();
    QCOMPARE(board.objectName(), QStringLiteral("Form1"));
    QVERIFY(board.isVisible());
    QVERIFY(!menu.isVisible());
    QCOMPARE(spokenName(&board), QStringLiteral("Tabellone: la tua immagine, mare.png"));
    // The reference window shows the square whole: the picture's middle, red on the left and blue on
    // the right, as the tiles are.
    const QPixmap reference = menu.companions().reference().Picture();
    // 325 is five tiles of 65.
    QCOMPARE(reference.deviceIndependentSize(), QSizeF(325, 325));
    const QImage shown = reference.toImage();
    // The samples lie near the two edges, far from the colour border at about x = 162. One pixel
    // of the square stands for about 1.23 of the source, so x = 10 comes from column 112 or so,
    // which is red, and x = 314 from about 486, which is blue.
    QCOMPARE(shown.pixel(10, 160), qRgb(255, 0, 0));
    QCOMPARE(shown.pixel(314, 160), qRgb(0, 0, 255));
    // Picture(n) goes by tile number, not by position, so the shuffle does not matter: tile 1
    // carries the left end of the top row and tile 5 the right end.
    QCOMPARE(board.Picture(1)->pixmap().toImage().pixel(30, 30), qRgb(255, 0, 0));
    QCOMPARE(board.Picture(5)->pixmap().toImage().pixel(30, 30), qRgb(0, 0, 255));
    // A second drop, or a second board, has no place once a board is in play.
    QVERIFY(!dropFile(menu, path));
}

void MenuTest::seeThroughPicture_data()
{
    // Red on the left, blue on the right, as the other pictures here; see-through in its middle band.
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("alpha"); // the middle band's
    QTest::newRow("PNG, half see-through") << QByteArray("PNG") << 128;
    // A GIF pixel is either opaque or fully transparent, so this row cannot use a value in
    // between.
    QTest::newRow("GIF, a transparent colour") << QByteArray("GIF") << 0;
}

void MenuTest::seeThroughPicture()
{
    QFETCH(QByteArray, format);
    QFETCH(int, alpha);
    QImage picture(QSize(600, 400), QImage::Format_ARGB32);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x)
            picture.setPixel(x, y,
                             x >= 250 && x < 350 ? qRgba(0, 255, 0, alpha)
                                     : x < 300   ? qRgb(255, 0, 0)
                                                 : qRgb(0, 0, 255));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("vetro.") + QString::fromLatin1(format).toLower());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(format == "GIF" ? gif(picture) : encoded(picture, "PNG"));
    file.close();
    Form5 menu(QByteArrayLiteral("/nonexistent"));
    menu.show();
    QVERIFY(dropFile(menu, path));
    QTRY_VERIFY(menu.board());
    BoardWindow &board = *menu.board();

    // Tile by tile, the board shows what the reference window shows in the tile's home cell, drawn
    // as the screen draws each: the tile over its own colour, the reference over its window's.
    Form2 &referenceWindow = menu.companions().reference();
    const QImage reference = referenceWindow.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double cell = reference.width() / double(kClassic.columns());
    for (int n = 1; n < kClassic.gapTile(); ++n) {
        const QImage tile = board.Picture(n)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const Cell home = kClassic.home(n);
        const QImage part = reference.copy(int(home.column * cell), int(home.row * cell), tile.width(), tile.height());
        QVERIFY2(tile == part, qPrintable(QStringLiteral("tile %1 differs from the reference").arg(n)));
    }
    // The see-through band shows the one backdrop, mixed as the picture's alpha says.
    const QRgb middle = reference.pixel(reference.width() / 2, reference.height() / 2);
    const QRgb expected = alpha == 0 ? Look::kSeeThroughBackdrop.rgb() : qRgb(96, 224, 96);
    QVERIFY2(qAbs(qRed(middle) - qRed(expected)) <= 2 && qAbs(qGreen(middle) - qGreen(expected)) <= 2
                     && qAbs(qBlue(middle) - qBlue(expected)) <= 2,
             qPrintable(QStringLiteral("the middle shows %1").arg(middle, 0, 16)));
}

void MenuTest::ownPictureRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    QImage small(QSize(10, 10), QImage::Format_RGB32);
    small.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "PNG");
    // A well-formed PNG that is refused for its size: 10 pixels a side against the 25 quoted in
    // the message.
    QTest::newRow("10 x 10") << png << "l'immagine è troppo piccola (10 x 10 pixel; ne servono almeno 25 per lato)";
    // The bytes open with the PNG signature, so the content looks like a PNG and fails for what
    // follows it.
    QTest::newRow("damaged") << QByteArray("\x89PNG\r\n\x1a\n and then nothing a PNG holds") << "il file è danneggiato";
}

void MenuTest::ownPictureRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("foto.png"));
    QVERIFY(writeFile(path, content));
    Form5 menu(QByteArrayLiteral("/nonexistent"));
    menu.show();
    // The catcher must exist before the drop, so that it is in place when the message box opens.
    MessageBoxCatcher catcher;
    QVERIFY(dropFile(menu, path));
    QTRY_COMPARE(catcher.messages().size(), 1);
    QCOMPARE(catcher.messages().constFirst().title, QStringLiteral("trevalo"));
    QCOMPARE(catcher.messages().constFirst().text,
             QStringLiteral("Impossibile caricare l'immagine \"%1\": %2.").arg(path, problem));
    // The game goes on at its menu, which takes the next picture.
    QTest::qWait(50);
    // This is checked after a short wait, so that a board opening late, after the message, would
    // be noticed.
    QVERIFY(menu.isVisible());
    QVERIFY(!menu.board());
    // A refusal must also end the pending read. Otherwise the next picture would be turned away,
    // as onePicturePendingAtATime shows for pictures that arrive during a read.
    QVERIFY(dropFile(menu, writeOwnPicture(folder, QStringLiteral("buona.png"))));
    QTRY_VERIFY(menu.board());
}

void MenuTest::ctrlOChoosesAPicture()
{
    QTemporaryDir folder;
    const QString path = writeOwnPicture(folder, QStringLiteral("lago.png"));
    Form5 menu(QByteArrayLiteral("/nonexistent"));
    menu.show();
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    QCOMPARE(
            QAccessible::queryAccessibleInterface(&menu)->text(QAccessible::Description),
            QStringLiteral(
                    "Scegli l'immagine da ricomporre; Ctrl+O apre una tua immagine JPEG, PNG, GIF, HEIC, AVIF o WebP"));
    // Qt's own words in Italian, as the game installs them.
    QVERIFY(speakItalian(*QCoreApplication::instance()));
    QStringList filters;
    QString title, folderShown, openWord, cancelWord;
    bool listedInItalian = false;
    const auto answerDialog = [&](const QString &choice) {
        QTimer::singleShot(0, [&, choice] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            filters = dialog->nameFilters();
            title = dialog->windowTitle();
            folderShown = dialog->directory().absolutePath();
            openWord = dialog->labelText(QFileDialog::Accept).remove(QLatin1Char('&'));
            cancelWord = dialog->labelText(QFileDialog::Reject).remove(QLatin1Char('&'));
            listedInItalian = qobject_cast<ItalianFileModel *>(dialog->proxyModel()) != nullptr;
            if (choice.isEmpty()) {
                QMetaObject::invokeMethod(dialog, "reject");
                return;
            }
            dialog->selectFile(choice);
            QMetaObject::invokeMethod(dialog, "accept");
        });
    };
    answerDialog(path);
    QTest::keyClick(menu.Command1(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY2(!filters.isEmpty(), "Ctrl+O opened no file dialog");
    QCOMPARE(title, QStringLiteral("Apri una tua immagine"));
    QCOMPARE(filters,
             (QStringList{
                     "Immagini JPEG, PNG, GIF, HEIC, AVIF e WebP (*.jpg *.jpeg *.jpe *.png *.gif *.heic *.heif *.hif "
                     "*.avif *.webp *.JPG *.JPEG *.JPE *.PNG *.GIF *.HEIC *.HEIF *.HIF *.AVIF *.WEBP)",
                     "Tutti i file (*)"}));
    QCOMPARE(openWord, QStringLiteral("Apri"));
    QCOMPARE(cancelWord, QStringLiteral("Annulla"));
    QVERIFY2(listedInItalian, "the dialog lists its files through Qt's own model alone");
    // The first dialog of a run opens in the desktop's Pictures folder (the home folder without one).
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QCOMPARE(folderShown, QDir(pictures).exists() ? QDir(pictures).absolutePath() : QDir::home().absolutePath());
    QTRY_VERIFY(menu.board());
    QCOMPARE(spokenName(menu.board()), QStringLiteral("Tabellone: la tua immagine, lago.png"));

    // The next opens where that picture came from.
    answerDialog(QString());
    QCOMPARE(askForPicture(nullptr), QByteArray());
    QCOMPARE(folderShown, QDir(folder.path()).absolutePath());
}

void MenuTest::fileListInItalian()
{
    // The suite runs in the C locale (tests/CMakeLists.txt), as a desktop with LANG unset does: the
    // dialog's sizes and dates are still Italian, and a folder is a folder in Italian.
    QCOMPARE(QLocale::system().name(), QStringLiteral("C"));
    QVERIFY(speakItalian(*QCoreApplication::instance()));
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("mare")));
    QFile photo(dir.filePath(QStringLiteral("foto.jpg")));
    QVERIFY(photo.open(QIODevice::WriteOnly));
    QCOMPARE(photo.write(QByteArray(123456, 'x')), 123456);
    QVERIFY(photo.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime));
    photo.close();
    QFileSystemModel files;
    ItalianFileModel list;
    list.setSourceModel(&files);
    const QModelIndex root = list.mapFromSource(files.setRootPath(dir.path()));
    QTRY_COMPARE(list.rowCount(root), 2);
    const auto row = [&](const QString &name) {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
            cells << list.mapFromSource(files.index(dir.filePath(name), column)).data().toString();
        return cells;
    };
    QCOMPARE(row(QStringLiteral("mare")).mid(1, 1), QStringList{QString()});
    QCOMPARE(row(QStringLiteral("mare"))[2], QStringLiteral("Cartella"));
    QCOMPARE(row(QStringLiteral("foto.jpg"))[1], QStringLiteral("120,56 KiB"));
    QCOMPARE(row(QStringLiteral("foto.jpg"))[3], QStringLiteral("05/03/26 14:07"));
    QCOMPARE(list.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Dimensione"));
}

void MenuTest::onePicturePendingAtATime()
{
    // A burst of pictures handed over: the first is taken, and every other is told that a picture is
    // on its way, never that it will be shown.
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(writeOwnPicture(folder, QStringLiteral("mare.png")));
    Form5 menu(QByteArrayLiteral("/nonexistent"));
    menu.show();
    QCOMPARE(menu.takePicture(path), Form5::HandOver::Opened);
    // Nothing in this loop returns to the event loop, so all twenty calls come while the first
    // picture is still pending.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(menu.takePicture(path), Form5::HandOver::Reading);
    QTRY_VERIFY(menu.board());
    // The answer changes once more when the board is up: first Opened, then Reading, now
    // BoardInPlay.
    QCOMPARE(menu.takePicture(path), Form5::HandOver::BoardInPlay);
}

void MenuTest::longPathOnOneLine()
{
    // A file deep in folders of long names: the message box gives the path on one line, its middle
    // left out, the file's name whole.
    QTemporaryDir folder;
    QString deep = folder.path();
    // Each round adds 65 characters, 520 in all, while a single folder name stays at 64, well
    // under the usual limit of 255.
    for (int i = 0; i < 8; ++i) {
        deep += QStringLiteral("/cartella-dal-nome-molto-lungo-numero-%1-per-le-foto-delle-vacanze").arg(i);
        QVERIFY(QDir().mkpath(deep));
    }
    const QString path = deep + QStringLiteral("/danneggiata.png");
    QVERIFY(writeFile(path, QByteArrayLiteral("\x89PNG\r\n\x1a\n and nothing more")));
    Form5 menu(QByteArrayLiteral("/nonexistent"));
    menu.show();
    MessageBoxCatcher catcher;
    QVERIFY(dropFile(menu, path));
    QTRY_COMPARE(catcher.messages().size(), 1);
    const QString text = catcher.messages().constFirst().text;
    // The closing quote is part of the search, so the file's name must stand complete at the end
    // of the path.
    QVERIFY2(text.contains(QStringLiteral("…")) && text.contains(QStringLiteral("danneggiata.png\"")),
             qPrintable(text));
    // The whole message, fixed words included, must be shorter than the path alone, so a good part
    // of the path has to be left out.
    QVERIFY2(text.size() < path.size(), qPrintable(text));
    QVERIFY(text.startsWith(QStringLiteral("Impossibile caricare l'immagine \"/")));
}

// The tests defined below this line still run: the class declaration above already lists them as
// slots.
TREVALO_TEST_MAIN(MenuTest)
void MenuTest::handedOverByUri_data()
{
    // Paths are raw bytes, not QString, because a Linux file name need not be valid text in any
    // encoding.
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("plain") << QByteArray("/home/anna/Immagini/mare.jpg");
    QTest::newRow("spaces and accents") << QByteArray("/home/anna/Foto dell'estate/città.jpg");
    // Left unescaped, # would start a fragment, ? a query and % an escape, and the path would be
    // cut short or altered.
    QTest::newRow("what a URI reserves") << QByteArray("/tmp/50% #1?.png");
    QTest::newRow("a line break") << QByteArray("/tmp/due\nrighe.png");
    // The byte E8 followed by a slash is not valid UTF-8, so a detour through ordinary text
    // decoding would lose it.
    QTest::newRow("bytes that are not UTF-8") << QByteArray("/tmp/caff\xe8/mare.png");
}

void MenuTest::handedOverByUri()
{
    // The picture a second start hands over reaches the game as the same bytes, whatever its name.
    QFETCH(QByteArray, path);
    const QString uri = fileUri(path);
    // The third slash begins the absolute path; the host between the second and third is empty,
    // meaning this machine.
    QVERIFY(uri.startsWith(QLatin1String("file:///")));
    // Strict mode rejects characters that should have been escaped, where QUrl's default mode
    // would quietly repair them.
    QVERIFY2(QUrl(uri, QUrl::StrictMode).isValid(), qPrintable(uri));
    QCOMPARE(localPath(uri), path);
}

void MenuTest::uriNamesNoPicture_data()
{
    QTest::addColumn<QString>("uri");
    QTest::newRow("a web address") << QStringLiteral("https://example.org/mare.jpg");
    QTest::newRow("another machine's file") << QStringLiteral("file://altro/home/anna/mare.jpg");
    QTest::newRow("a relative name") << QStringLiteral("mare.jpg");
    // %00 decodes to a zero byte, which ends a C string: the system would be asked for /tmp/mare
    // instead of the name given.
    QTest::newRow("a zero byte") << QStringLiteral("file:///tmp/mare%00.jpg");
    QTest::newRow("nothing") << QString();
    // PATH_MAX is 4096 on Linux. Even with each byte escaped to three characters such a path takes
    // 12,288, so 13,000 is more than a usable path can need.
    QTest::newRow("a URI longer than any path") << QStringLiteral("file:///") + QString(13000, QLatin1Char('a'));
    // This one is short enough as a URI but not as a path: PATH_MAX includes the closing zero, and
    // the slash plus PATH_MAX letters is two bytes more than fits.
    QTest::newRow("a path longer than the system opens")
            << QStringLiteral("file:///") + QString(PATH_MAX, QLatin1Char('a'));
}

void MenuTest::uriNamesNoPicture()
{
    QFETCH(QString, uri);
    QCOMPARE(localPath(uri), QByteArray());
}

void MenuTest::sizeRemembered_data()
{
    // What the settings file holds, written by the game or by hand, and the board a picture opens.
    QTest::addColumn<QVariant>("kept");
    QTest::addColumn<int>("columns");
    QTest::newRow("nothing kept") << QVariant() << 5;
    QTest::newRow("4") << QVariant(4) << 4;
    QTest::newRow("8, as text") << QVariant(QStringLiteral("8")) << 8;
    QTest::newRow("9, no size the game offers") << QVariant(9) << 5;
    QTest::newRow("2") << QVariant(2) << 5;
    QTest::newRow("a word") << QVariant(QStringLiteral("otto")) << 5;
}

void MenuTest::sizeRemembered()
{
    QFETCH(QVariant, kept);
    QFETCH(int, columns);
    {
        QSettings settings(QStringLiteral("trevalo"), QStringLiteral("trevalo"));
        settings.clear();
        if (kept.isValid())
            settings.setValue(QStringLiteral("board/columns"), kept);
    }
    QTemporaryDir folder;
    Form5 menu(QByteArrayLiteral("/nonexistent"));
    menu.show();
    QVERIFY(dropFile(menu, writeOwnPicture(folder, QStringLiteral("mare.png"))));
    QTRY_VERIFY(menu.board());
    BoardWindow &board = *menu.board();
    QCOMPARE(board.grid().columns(), columns);
    QCOMPARE(board.findChildren<TileWidget *>().size(), columns * columns);
    QVERIFY(board.accessibleDescription().startsWith(QStringLiteral("Tabellone %1 per %1: ").arg(columns)));
    // The board's size is the one kept from now on, and so is every change of it.
    QCOMPARE(rememberedGrid().columns(), columns);
    board.stepSize(columns < 8 ? 1 : -1);
    QCOMPARE(rememberedGrid().columns(), columns < 8 ? columns + 1 : 7);
    QCOMPARE(QSettings(QStringLiteral("trevalo"), QStringLiteral("trevalo")).value("board/columns").toInt(),
             rememberedGrid().columns());
}

void MenuTest::sizeHandedOver()
{
    // A size that comes with a picture (from the command line or a second start) cuts it, and is
    // the one kept; a picture too small for it is refused by the size asked.
    rememberGrid(*Grid::ofColumns(4));
    QTemporaryDir folder;
    {
        Form5 menu(QByteArrayLiteral("/nonexistent"));
        menu.show();
        QCOMPARE(menu.takePicture(QFile::encodeName(writeOwnPicture(folder, QStringLiteral("mare.png"))),
                                  Grid::ofColumns(3)),
                 Form5::HandOver::Opened);
        QTRY_VERIFY(menu.board());
        QCOMPARE(menu.board()->grid().columns(), 3);
        QCOMPARE(rememberedGrid().columns(), 3);
    }
    QImage small(QSize(30, 30), QImage::Format_RGB32);
    small.fill(Qt::red);
    const QString path = folder.filePath(QStringLiteral("piccola.png"));
    QVERIFY(small.save(path, "PNG"));
    Form5 menu(QByteArrayLiteral("/nonexistent"));
    menu.show();
    MessageBoxCatcher catcher;
    menu.openPicture(QFile::encodeName(path), Form5::WhenRefused::StayOnMenu, Grid::ofColumns(8));
    QTRY_COMPARE(catcher.messages().size(), 1);
    QCOMPARE(catcher.messages().constFirst().text,
             QStringLiteral("Impossibile caricare l'immagine \"%1\": l'immagine è troppo piccola (30 x 30 pixel; ne "
                            "servono almeno 40 per lato).")
                     .arg(path));
    QVERIFY(!menu.board());
    QCOMPARE(rememberedGrid().columns(), 3);
    // At the size kept, the same picture plays: six pixels a tile.
    menu.openPicture(QFile::encodeName(path));
    QTRY_VERIFY(menu.board());
    QCOMPARE(menu.board()->grid().columns(), 3);
    QCOMPARE(menu.board()->sizes().size(), 4u); // 3 x 3 to 6 x 6, five pixels a tile or more
}

void MenuTest::sizeAsked_data()
{
    // Open's platform data, as a desktop or a second start sends it.
    QTest::addColumn<QVariantMap>("data");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("columns"); // 0: no size asked
    const auto asking = [](const QVariant &size) { return QVariantMap{{QString::fromLatin1(kSizeKey), size}}; };
    QTest::newRow("none") << QVariantMap{{QStringLiteral("activation-token"), QStringLiteral("x")}} << true << 0;
    QTest::newRow("4") << asking(4) << true << 4;
    QTest::newRow("8, unsigned") << asking(8u) << true << 8;
    QTest::newRow("3, a 64-bit number") << asking(qlonglong(3)) << true << 3;
    QTest::newRow("9") << asking(9) << false << 0;
    QTest::newRow("past 2 to the 32") << asking(qlonglong(1) << 32 | 4) << false << 0;
    QTest::newRow("a negative") << asking(-5) << false << 0;
    QTest::newRow("a text") << asking(QStringLiteral("4")) << false << 0;
    QTest::newRow("a fraction") << asking(4.0) << false << 0;
}

void MenuTest::sizeAsked()
{
    QFETCH(QVariantMap, data);
    QFETCH(bool, valid);
    QFETCH(int, columns);
    std::optional<Grid> size = Grid::classic();
    QCOMPARE(::sizeAsked(data, size), valid);
    QCOMPARE(size ? size->columns() : 0, columns);
}

#include "tst_menu.moc"
