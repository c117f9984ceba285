// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The floors the real-display benchmark holds the game against: what any Qt program pays for a window.
//   bench_floor bare     a plain window the size of the game's menu
//   bench_floor text     the same window with one bold serif text button, as the menu's ESCI
//   bench_floor counter  a label counting seconds on a 1 s timer, as the counter window does
//   bench_floor windows  the same window with a button where the menu has picture A's; a click hides
//                        it and makes and shows three plain windows where the board, the reference
//                        and the counter windows stand
//   bench_floor pictures as windows, but each of the three shows a picture as large as itself, at the
//                        screen's pixel ratio, decoded before the click as the game's pictures are
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <iterator>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const char *mode = argc > 1 ? argv[1] : "bare";
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.setFixedSize(353, 217);
    if (std::strcmp(mode, "text") == 0) {
        auto *button = new QPushButton(QStringLiteral("ESCI"), &window);
        button->setGeometry(0, 176, 353, 41);
        QFont font;
        font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
        font.setPointSizeF(36);
        font.setWeight(QFont::Bold);
        button->setFont(font);
    }
    QTimer timer;
    if (std::strcmp(mode, "counter") == 0) {
        window.setFixedSize(65, 57);
        auto *label = new QLabel(QStringLiteral("0"), &window);
        label->setGeometry(window.rect());
        QObject::connect(&timer, &QTimer::timeout, label, [label] { label->setNum(label->text().toInt() + 1); });
        timer.start(1000);
    }
    const bool pictures = std::strcmp(mode, "pictures") == 0;
    const QRect places[] = {QRect(391, 112, 325, 325), QRect(391, 50, 65, 57), QRect(61, 87, 325, 350)};
    std::vector<QImage> images;
    if (pictures) {
        const qreal dpr = window.devicePixelRatioF();
        for (const QRect &place : places) {
            QImage image((QSizeF(place.size()) * dpr).toSize(), QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x ^ y) & 0xff));
            image.setDevicePixelRatio(dpr);
            images.push_back(image);
        }
    }
    if (std::strcmp(mode, "windows") == 0 || pictures) {
        auto *button = new QPushButton(QStringLiteral("A"), &window);
        button->setGeometry(177, 0, 176, 176);
        QObject::connect(button, &QPushButton::clicked, [&] {
            window.hide();
            for (std::size_t i = 0; i < std::size(places); ++i) {
                QWidget *shown = pictures ? new QLabel : new QWidget;
                shown->setWindowFlags(Qt::Dialog);
                if (pictures)
                    static_cast<QLabel *>(shown)->setPixmap(QPixmap::fromImage(images[i]));
                shown->setGeometry(places[i]);
                shown->show();
            }
        });
    }
    window.show();
    return app.exec();
}
