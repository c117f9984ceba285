// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The counter and reference windows offscreen.
#include "buildinfo.h"
#include "companions.h"
#include "form2.h"
#include "form3.h"
#include "placement.h"

#include <QLabel>
#include <QPainter>
#include <QTest>

namespace {

// Renders the widget without needing it on screen. Converting to RGB32 makes every pixel opaque
// and in one format, so pixels can be compared directly with those of other RGB32 images.
QImage grabbed(QWidget &window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

} // namespace

class WindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void counterLook();
    void counterCounts_data();
    void counterCounts();
    void counterTicksOnItsOwn();
    void stoppedCounterStaysStopped();
    void resetWhileRunning();
    void counterDigitsFit_data();
    void counterDigitsFit();
    void referenceLook();
    void referencePicture_data();
    void referencePicture();
    void companionsAreMadeOnceWhenFirstAskedFor();
    void referencePlaceAtEveryScale_data();
    void referencePlaceAtEveryScale();
    void windowsFitTheSmallestScreen_data();
    void windowsFitTheSmallestScreen();
};

void WindowsTest::counterLook()
{
    Form3 counter;
    QCOMPARE(counter.geometry(), QRect(391, 50, 65, 57));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(counter.minimumSize(), counter.maximumSize());
    QVERIFY(!(counter.windowFlags() & Qt::WindowTitleHint));
    QVERIFY(!(counter.windowFlags()
              & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)));

    QLabel &label = counter.Label1();
    QCOMPARE(label.objectName(), QStringLiteral("Label1"));
    QCOMPARE(label.text(), QStringLiteral("0"));
    QCOMPARE(label.geometry(), QRect(0, 0, 65, 57));
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0, 255, 0));
    QVERIFY(!label.autoFillBackground());
    QCOMPARE(label.alignment(), Qt::AlignHCenter | Qt::AlignTop);
    QCOMPARE(label.font().families(), (QStringList{QStringLiteral("Century Gothic"), QStringLiteral("URW Gothic")}));
    QCOMPARE(label.font().pointSizeF(), 36.0);
    QCOMPARE(label.font().weight(), QFont::Bold);

    QCOMPARE(counter.Timer1().interval(), 1000);
    // The counter runs from construction, without being shown, so tests that need a fixed count
    // must stop the timer first.
    QVERIFY(counter.Timer1().isActive());

    // The background picture shows through the label wherever there is no digit: the corners.
    const QImage shown = grabbed(counter);
    const QImage background = QImage(QStringLiteral(":/counter.jpg")).convertToFormat(QImage::Format_RGB32);
    // The picture is larger than the 65 x 57 window. Comparing corners at equal coordinates, as
    // far as (64, 56), therefore also shows that it is drawn from its top left corner and not
    // scaled down.
    QCOMPARE(background.size(), QSize(200, 200));
    for (QPoint p : {QPoint(0, 0), QPoint(64, 0), QPoint(0, 56), QPoint(64, 56)})
        QCOMPARE(shown.pixel(p), background.pixel(p));
    // And the "0" is drawn in green somewhere in the middle.
    bool green = false;
    // One nearly pure green pixel is enough. The thresholds reject the blended edges of the digit,
    // and both loops end at the first hit.
    for (int y = 0; y < 57 && !green; ++y)
        for (int x = 0; x < 65 && !green; ++x)
            green = qGreen(shown.pixel(x, y)) > 200 && qRed(shown.pixel(x, y)) < 60;
    QVERIFY(green);
}

void WindowsTest::counterCounts_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("to");
    QTest::newRow("one tick") << "0" << 1 << "1";
    QTest::newRow("nine to ten") << "0" << 10 << "10";
    QTest::newRow("999 to 1000") << "999" << 1 << "1000";
    // Passes through 1000000, where a thousands separator or exponent notation such as 1e+06 would
    // show up.
    QTest::newRow("no grouping") << "999999" << 2 << "1000001";
}

void WindowsTest::counterCounts()
{
    QFETCH(QString, from);
    QFETCH(int, ticks);
    QFETCH(QString, to);
    Form3 counter;
    // With the timer stopped, only the direct calls below count. Otherwise a real tick could slip
    // in and make the result one too high.
    counter.Timer1().stop();
    // The label's text is where counting goes on from: after setting "999", a single tick has to
    // give "1000".
    counter.Label1().setText(from);
    for (int i = 0; i < ticks; ++i)
        counter.Form3_Timer1_Timer();
    QCOMPARE(counter.Label1().text(), to);
    QCOMPARE(counter.secondsCounted(), to.toDouble());
}

void WindowsTest::counterTicksOnItsOwn()
{
    Form3 counter;
    QCOMPARE(counter.Label1().text(), QStringLiteral("0"));
    // The macro keeps the event loop running while it polls, which lets the timer fire. Three
    // seconds for a one-second tick leaves room for a slow machine, and the wait ends as soon as
    // the text matches.
    QTRY_COMPARE_WITH_TIMEOUT(counter.Label1().text(), QStringLiteral("1"), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(counter.Label1().text(), QStringLiteral("2"), 3000);
}

void WindowsTest::stoppedCounterStaysStopped()
{
    Form3 counter;
    counter.Label1().setText(QStringLiteral("41"));
    counter.Timer1().stop();
    // Half as long again as the timer's interval of 1000 ms, so a timer still running would have
    // turned 41 into 42.
    QTest::qWait(1500);
    QCOMPARE(counter.Label1().text(), QStringLiteral("41"));
    QCOMPARE(counter.secondsCounted(), 41.0);
}

void WindowsTest::resetWhileRunning()
{
    Form3 counter;
    counter.Label1().setText(QStringLiteral("25"));
    counter.setSecondsCounted(0);
    QCOMPARE(counter.Label1().text(), QStringLiteral("0"));
    QVERIFY(counter.Timer1().isActive());
    // The next tick must count on from the reset value: 1, not 26.
    QTRY_COMPARE_WITH_TIMEOUT(counter.Label1().text(), QStringLiteral("1"), 3000);
}

void WindowsTest::counterDigitsFit_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("ownSize"); // drawn in the counter's own 36 points
    QTest::newRow("0") << 0.0 << true;
    QTest::newRow("99") << 99.0 << true;
    // The switch lies between two and three digits: 99 still fits at 36 points, 100 does not.
    QTest::newRow("100") << 100.0 << false;
    QTest::newRow("999") << 999.0 << false;
    QTest::newRow("1000") << 1000.0 << false;
    QTest::newRow("99999") << 99999.0 << false;
}

void WindowsTest::counterDigitsFit()
{
    // Run at 100 % and again at 200 % (QT_SCALE_FACTOR=2): the digits' ink, as drawn in the label,
    // is as wide as the same digits drawn with room to spare, and touches neither edge.
    QFETCH(double, seconds);
    QFETCH(bool, ownSize);
    Form3 counter;
    // The label is grabbed twice below, and a tick between the two would change the digits being
    // measured.
    counter.Timer1().stop();
    counter.show();
    counter.setSecondsCounted(seconds);
    QLabel &label = counter.Label1();
    QCOMPARE(label.geometry(), QRect(0, 0, 65, 57));
    QCOMPARE(counter.size(), QSize(65, 57));
    // Checks both directions: up to 99 the size must be exactly 36, and from 100 on it must be
    // something else.
    QCOMPARE(label.font().pointSizeF() == 36, ownSize);
    QCOMPARE(label.font().families().value(0), QStringLiteral("Century Gothic"));
    QCOMPARE(label.font().weight(), QFont::Bold);

    // The columns where the digits' ink lies: where the label with its text differs from the label without.
    const auto inkColumns = [](const QImage &with, const QImage &without) {
        // The outer loop runs over x and stops at the first differing row, so each column is
        // listed once, in ascending order. That makes first() and last() the left and right ends
        // of the ink. Both images must be the same size.
        QList<int> columns;
        for (int x = 0; x < with.width(); ++x)
            for (int y = 0; y < with.height(); ++y)
                if (with.pixel(x, y) != without.pixel(x, y)) {
                    columns << x;
                    break;
                }
        return columns;
    };
    const QImage withDigits = grabbed(counter);
    const QString text = label.text();
    // Emptying the label leaves just the background to compare with. The text is put back
    // afterwards.
    label.setText(QString());
    const QList<int> inLabel = inkColumns(withDigits, grabbed(counter));
    label.setText(text);
    // Has to come before first() and last(), which need a list that is not empty.
    QVERIFY(!inLabel.isEmpty());
    // Widths here are in device pixels: 65 at 100 %, where ink may lie in columns 1 to 63, and 130
    // at 200 %, where it may lie in 1 to 128.
    QVERIFY2(inLabel.first() > 0 && inLabel.last() < withDigits.width() - 1,
             qPrintable(QStringLiteral("ink from %1 to %2 of %3")
                                .arg(inLabel.first())
                                .arg(inLabel.last())
                                .arg(withDigits.width())));

    const qreal dpr = counter.devicePixelRatioF();
    QImage free(QSize(400, 57) * dpr, QImage::Format_RGB32);
    // Lets the painter work in logical coordinates at the window's own scale, so the digits come
    // out as large as in the label. At 200 % the image holds 800 x 114 pixels.
    free.setDevicePixelRatio(dpr);
    free.fill(Qt::black);
    const QImage blank = free;
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&free);
        painter.setFont(label.font());
        painter.setPen(Qt::green);
        painter.drawText(QRect(0, 0, 400, 57), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    const QList<int> unclipped = inkColumns(free, blank);
    // Only the spans are compared, since the digits are centred in 65 pixels in one image and in
    // 400 in the other. The different centring can shift the smoothed edges, hence the tolerance
    // of one column.
    const int drawn = inLabel.last() - inLabel.first();
    const int whole = unclipped.last() - unclipped.first();
    QVERIFY2(std::abs(drawn - whole) <= 1, qPrintable(QStringLiteral("%1 of %2 columns drawn").arg(drawn).arg(whole)));
}

void WindowsTest::referenceLook()
{
    Form2 reference;
    QCOMPARE(reference.geometry(), QRect(391, 112, 325, 325));
    QCOMPARE(reference.minimumSize(), reference.maximumSize());
    QVERIFY(!(reference.windowFlags() & Qt::WindowTitleHint));
    QCOMPARE(reference.windowIcon().availableSizes().value(0), QSize(48, 48));
    QCOMPARE(reference.Picture().size(), QSize(340, 340));
    // With no child objects, the window itself has to paint the picture.
    QVERIFY(reference.children().isEmpty());
}

void WindowsTest::referencePicture_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::newRow("built-in size, 340 x 340") << QSize(340, 340);
    QTest::newRow("smaller, 100 x 60") << QSize(100, 60);
    QTest::newRow("wider, 500 x 200") << QSize(500, 200);
    QTest::newRow("much larger, 800 x 900") << QSize(800, 900);
}

void WindowsTest::referencePicture()
{
    QFETCH(QSize, pictureSize);
    // A picture whose every pixel tells where it came from.
    QImage picture(pictureSize, QImage::Format_RGB32);
    // Red and green repeat every 256 pixels, and blue tells the repeats apart: (300, 10) becomes
    // red 44, green 10, blue 60. Within the 325 x 325 shown, blue is 0, 60, 120 or 180, so no two
    // pixels there are alike.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 60 + (y / 256) * 120));

    Form2 reference;
    reference.setPicture(QPixmap::fromImage(picture));
    const QImage shown = grabbed(reference);
    QCOMPARE(shown.size(), QSize(325, 325));
    // The window keeps its size whatever picture it is given.
    QCOMPARE(reference.size(), QSize(325, 325));
    const QRgb background = reference.palette().color(QPalette::Window).rgb();
    // Every fourth pixel keeps the test quick and still reaches the last row and column, as 324 is
    // 4 x 81.
    for (int y = 0; y < 325; y += 4)
        for (int x = 0; x < 325; x += 4) {
            // The picture is expected unscaled from the top left, cut off at the window's edge.
            // With the 100 x 60 one, (96, 56) is picture and (100, 56) is window background.
            const QRgb expected = x < picture.width() && y < picture.height() ? picture.pixel(x, y) : background;
            QVERIFY2(shown.pixel(x, y) == expected, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
}

void WindowsTest::companionsAreMadeOnceWhenFirstAskedFor()
{
    Companions companions;
    QVERIFY(!companions.hasReference() && !companions.hasCounter());
    Form3 *counter = &companions.counter();
    // Asking for one window must not create the other.
    QVERIFY(!companions.hasReference());
    QCOMPARE(&companions.counter(), counter);
    Form2 *reference = &companions.reference();
    QCOMPARE(&companions.reference(), reference);
}

void WindowsTest::referencePlaceAtEveryScale_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<QRect>("place");
    // The board's bottom edge falls on screen pixel 437, 546.25 (547 once rounded), 656, 765 and 874.
    QTest::newRow("100 %") << 1.0 << QRect(391, 112, 325, 325);
    // One pixel down, the window ends at 438, which is 547.5 on the screen and so past 546.
    QTest::newRow("125 %: a pixel lower, or it would end at 546") << 1.25 << QRect(391, 113, 325, 325);
    QTest::newRow("150 %") << 1.5 << QRect(391, 112, 325, 325);
    QTest::newRow("175 %") << 1.75 << QRect(391, 112, 325, 325);
    QTest::newRow("200 %") << 2.0 << QRect(391, 112, 325, 325);
}

void WindowsTest::referencePlaceAtEveryScale()
{
    QFETCH(qreal, dpr);
    QFETCH(QRect, place);
    // The scale is passed in as a number, so no screen with that scale is needed.
    QCOMPARE(Placement::referencePixels(dpr), place);
}

void WindowsTest::windowsFitTheSmallestScreen_data()
{
    QTest::addColumn<int>("columns");
    for (const int columns : {3, 4, 5, 8})
        QTest::addRow("%d x %d", columns, columns) << columns;
}

// The screen the AppStream metadata asks for holds the windows at their places, frames included, the
// board of every size beside its companions without touching them.
void WindowsTest::windowsFitTheSmallestScreen()
{
    QFETCH(int, columns);
    const QRect board = Placement::board(*Grid::ofColumns(columns)).pixels();
    QCOMPARE(board.topLeft(), Placement::kBoard.pixels().topLeft());
    QVERIFY(board.right() < Placement::kCounter.pixels().left()
            && board.right() < Placement::kReference.pixels().left());
    // A window manager's border round each window, and the title bar above the board, the one window
    // of the three that has one.
    const int border = 8;
    const int titleBar = 40;
    const QRect span = board | Placement::kCounter.pixels() | Placement::kReference.pixels();
    QVERIFY(board.top() >= titleBar);
    QVERIFY2(
            span.right() + border < kSmallestScreenLongest,
            qPrintable(
                    QStringLiteral("the windows reach %1 of %2 pixels").arg(span.right()).arg(kSmallestScreenLongest)));
    QVERIFY2(span.bottom() + border < kSmallestScreenShortest,
             qPrintable(QStringLiteral("the windows reach down to %1 of %2 pixels")
                                .arg(span.bottom())
                                .arg(kSmallestScreenShortest)));
}

QTEST_MAIN(WindowsTest)
#include "tst_windows.moc"
