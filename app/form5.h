// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start menu: a thumbnail button for each board, and "ESCI"; a picture of the player's own dropped
// on it, or chosen with Ctrl+O, opens a board cut from that picture.
#pragma once

#include "boardimages.h"
#include "companions.h"
#include "menuidlework.h"
#include "picturefile.h"
#include "pictureload.h"
#include "readingnotice.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BoardWindow;
class QPushButton;

class Form5 : public QWidget
{
    Q_OBJECT

public:
    // pictureFolder is where the boards' picture files lie, the game's own folder, as the file
    // system's bytes.
    explicit Form5(const QByteArray &pictureFolder, QWidget *parent = nullptr);
    ~Form5() override;

    QPushButton *Command1() const { return m_command1; }
    QPushButton *Command2() const { return m_command2; }
    QPushButton *Command3() const { return m_command3; }

    // The board chosen in this run, or null while the menu is still waiting.
    BoardWindow *board() const { return m_board.get(); }
    Companions &companions() { return m_companions; }

    // Brings the game's windows to the front: the board and its companions once a board is chosen,
    // the menu before; the board or the menu takes the keyboard.
    void bringToFront();

    // What follows a picture of the player's own that cannot be played: the menu stays as it was, or,
    // for the picture the game was started with, the game ends with status 1.
    enum class WhenRefused { StayOnMenu, EndGame };

    // Opens board A's window with its tiles cut from the player's picture at path (the file system's
    // bytes), in place of the menu, once the picture is read; the menu answers meanwhile, with a busy
    // pointer, but takes no other picture or board. A file that cannot be played is reported. The
    // tiles are cut by size when one is given, else by the size the player chose last; the board's
    // size, and every change of it, is the one remembered from then on.
    void openPicture(const QByteArray &path, WhenRefused whenRefused = WhenRefused::StayOnMenu,
                     std::optional<Grid> size = std::nullopt);

    // What came of a picture another start of the game handed over.
    enum class HandOver {
        Opened,      // it is opened once the current event is done, in place of a message that was up
        BoardInPlay, // a board is in play, and comes to the front
        Reading,     // another picture is being read, and its board is on its way
    };
    HandOver takePicture(const QByteArray &path, std::optional<Grid> size = std::nullopt);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setupButtons();
    void setupKeyboard();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // Opens the chosen board, then reads its picture file for the reference window, or ends the game
    // when the file cannot be shown.
    void chooseBoard(BoardPicture picture);
    void openBoard(BoardPicture picture);
    void showBoard(std::unique_ptr<BoardWindow> board);
    void askForPicture();
    void showOwnPicture(const QByteArray &path, PictureFile file, Grid grid, WhenRefused whenRefused);
    // The small window that says a picture is being read, for a game with no other window up.
    void showReadingNotice(const QByteArray &path);
    void showPictureFile(const QByteArray &path, const PictureFile &file);
    // Waits a frame's time at most for a picture file's read, then gives done its result, with the
    // busy pointer while it takes longer.
    void readPicture(PictureRead read, std::function<void(const PictureFile &)> done);
    void letGoOfWindow();
    // A board is in play, or a picture file on its way to one: the menu takes no other.
    // A board in play, a picture being read, or one handed over whose read is about to begin: the
    // game takes one picture at a time, and says so to every other.
    bool isBusy() const { return m_board || m_reading || m_picturePending; }

    QByteArray m_pictureFolder;
    Companions m_companions;
    std::unique_ptr<BoardWindow> m_board;
    bool m_picturePending = false;
    QPushButton *m_command1;
    QPushButton *m_command2;
    QPushButton *m_command3;
    MenuIdleWork m_idleWork;
    bool m_choosingByKeys = false;
    bool m_reading = false;     // a picture file is being read
    bool m_busyPointer = false; // and has taken longer than a frame
    // Says the picture the game was started with is being read, while no window of the game's is up.
    std::unique_ptr<ReadingNotice> m_readingNotice;
};
