// The start menu offscreen: its buttons, and the choice of a board with its picture file.
#include "boardwindow.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QImage solid(QColor colour, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

template<typename T>
int windowsOfType()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += qobject_cast<T *>(w) != nullptr;
    return count;
}

} // namespace

class MenuTest : public QObject
{
    Q_OBJECT

private slots:
    void menuLayout();
    void keyboardOrder();
    void chooseBoard_data();
    void chooseBoard();
};

void MenuTest::menuLayout()
{
    Form5 menu(QByteArrayLiteral("/nonexistent"));
    QCOMPARE(menu.windowTitle(), QStringLiteral("Trevalo"));
    QCOMPARE(menu.size(), QSize(353, 217));
    QCOMPARE(menu.minimumSize(), menu.maximumSize());
    QVERIFY(!(menu.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(menu.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(menu.windowIcon().availableSizes().value(0), QSize(32, 32));

    QCOMPARE(menu.Command1()->geometry(), QRect(0, 0, 177, 177));
    QCOMPARE(menu.Command2()->geometry(), QRect(176, 0, 177, 177));
    QCOMPARE(menu.Command3()->geometry(), QRect(0, 176, 353, 41));
    QVERIFY(menu.Command1()->text().isEmpty() && menu.Command2()->text().isEmpty());
    QCOMPARE(menu.Command1()->iconSize(), QSize(177, 177));
    QCOMPARE(menu.Command1()->icon().pixmap(177, 177).toImage(),
             QPixmap(QStringLiteral(":/thumbnailB.jpg")).toImage());
    QCOMPARE(menu.Command2()->icon().pixmap(177, 177).toImage(),
             QPixmap(QStringLiteral(":/thumbnailA.jpg")).toImage());

    QPushButton *esci = menu.Command3();
    QCOMPARE(esci->text(), QStringLiteral("ESCI"));
    QCOMPARE(esci->palette().color(QPalette::Button), QColor(255, 0, 0));
    QCOMPARE(esci->font().families().value(0), QStringLiteral("Times New Roman"));
    QCOMPARE(esci->font().pointSizeF(), 36.0);
    QCOMPARE(esci->font().weight(), QFont::Bold);
    for (QPushButton *b : {menu.Command1(), menu.Command2(), menu.Command3()})
        QVERIFY(!b->isDefault() && !b->autoDefault());
}

void MenuTest::keyboardOrder()
{
    Form5 menu(QByteArrayLiteral("/nonexistent"));
    menu.show();
    menu.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    QCOMPARE(QApplication::focusWidget(), menu.Command1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), menu.Command2());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), menu.Command3());
}

void MenuTest::chooseBoard_data()
{
    QTest::addColumn<bool>("left");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QColor>("pictureColour");
    QTest::newRow("left thumbnail: picture B") << true << "Form4" << QColor(Qt::blue);
    QTest::newRow("right thumbnail: picture A") << false << "Form1" << QColor(Qt::red);
}

void MenuTest::chooseBoard()
{
    QFETCH(bool, left);
    QFETCH(QString, board);
    QFETCH(QColor, pictureColour);

    // Each file a plain colour, so it is plain which one reached the reference window.
    QTemporaryDir folder;
    QVERIFY(solid(Qt::red, QSize(300, 200)).save(folder.filePath(QStringLiteral("IMM1.JPG")), "JPEG", 100));
    QVERIFY(solid(Qt::blue, QSize(200, 300)).save(folder.filePath(QStringLiteral("IMMB1.JPG")), "JPEG", 100));

    Form5 menu(QFile::encodeName(folder.path()));
    menu.show();
    QVERIFY(!menu.board());
    QVERIFY(!menu.companions().hasReference() && !menu.companions().hasCounter());

    QTest::mouseClick(left ? menu.Command1() : menu.Command2(), Qt::LeftButton);

    QVERIFY(!menu.isVisible());
    QVERIFY(menu.board());
    QCOMPARE(menu.board()->objectName(), board);
    QVERIFY(menu.board()->isVisible());
    QCOMPARE(windowsOfType<Form1>(), board == QLatin1String("Form1") ? 1 : 0);
    QCOMPARE(windowsOfType<Form4>(), board == QLatin1String("Form4") ? 1 : 0);

    Form2 &reference = menu.companions().reference();
    QVERIFY(reference.isVisible());
    QCOMPARE(reference.Picture().size(), left ? QSize(200, 300) : QSize(300, 200));
    const QColor shown = reference.Picture().toImage().pixelColor(10, 10);
    QVERIFY2(qAbs(shown.red() - pictureColour.red()) < 8 && qAbs(shown.blue() - pictureColour.blue()) < 8,
             qPrintable(shown.name()));

    Form3 &counter = menu.companions().counter();
    QVERIFY(counter.isVisible());
    QCOMPARE(counter.Label1().text(), QStringLiteral("0"));
    QVERIFY(counter.Timer1().isActive());
}

QTEST_MAIN(MenuTest)
#include "tst_menu.moc"
