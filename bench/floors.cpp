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
//   bench_floor widgets  as pictures, but built of the widgets the game's windows are built of: the
//                        board of 25 picture boxes and a red text button, the counter a digit in its
//                        large bold font over its picture; no rule, file or shuffle
#include "fonts.h"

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

namespace {

// The board's widgets: a picture box a cell, each showing its part of picture, and the red new-game
// button in bold serif below them.
void buildBoard(QWidget *board, const QImage &picture)
{
    const qreal dpr = picture.devicePixelRatio();
    for (int cell = 0; cell < 25; ++cell) {
        auto *tile = new QLabel(board);
        QImage part = picture.copy(QRect(QPoint(cell % 5, cell / 5) * 65 * dpr, QSize(65, 65) * dpr));
        part.setDevicePixelRatio(dpr);
        tile->setPixmap(QPixmap::fromImage(part));
        tile->setGeometry(cell % 5 * 65, cell / 5 * 65, 65, 65);
    }
    auto *button = new QPushButton(QStringLiteral("NUOVA PARTITA"), board);
    button->setGeometry(0, 325, 325, 25);
    button->setFont(Look::newGameFont());
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, Qt::red);
    button->setPalette(palette);
}

// The counter's digit over its picture, in its large bold font.
void addCounterDigit(QWidget *counter)
{
    auto *digit = new QLabel(QStringLiteral("0"), counter);
    digit->setGeometry(0, 0, 65, 57);
    digit->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    digit->setFont(Look::counterFont());
}

} // namespace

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
        button->setFont(Look::exitFont());
    }
    QTimer timer;
    if (std::strcmp(mode, "counter") == 0) {
        window.setFixedSize(65, 57);
        auto *label = new QLabel(QStringLiteral("0"), &window);
        label->setGeometry(window.rect());
        QObject::connect(&timer, &QTimer::timeout, label, [label] { label->setNum(label->text().toInt() + 1); });
        timer.start(1000);
    }
    const bool widgets = std::strcmp(mode, "widgets") == 0;
    const bool pictures = std::strcmp(mode, "pictures") == 0 || widgets;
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
                if (widgets && i == 2)
                    buildBoard(shown, images[i]);
                else if (pictures)
                    static_cast<QLabel *>(shown)->setPixmap(QPixmap::fromImage(images[i]));
                if (widgets && i == 1)
                    addCounterDigit(shown);
                shown->setGeometry(places[i]);
                shown->show();
            }
        });
    }
    window.show();
    return app.exec();
}
