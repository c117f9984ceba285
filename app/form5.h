// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start menu: a thumbnail button for each board, and "ESCI"; a picture of the player's own dropped
// on it, or chosen with Ctrl+O, opens a board cut from that picture.
#pragma once

#include "boardimages.h"
#include "companions.h"
#include "menuidlework.h"

#include <QWidget>

#include <memory>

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

    // Opens board A's window with its tiles cut from the player's picture at path (the file system's
    // bytes), in place of the menu. A file that cannot be played is reported, the menu stays as it
    // was, and the result is false.
    bool openPicture(const QByteArray &path);

    // A picture another start of the game hands over: opened once the current event is done, when
    // no board is in play yet (true); otherwise the board comes to the front (false).
    bool takePicture(const QByteArray &path);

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
    // Opens the chosen board with its picture file, or ends the game when the file cannot be shown.
    void chooseBoard(BoardPicture picture);
    void openBoard(BoardPicture picture);
    void showBoard(std::unique_ptr<BoardWindow> board);
    void askForPicture();
    bool showPictureFile(BoardPicture picture);
    void letGoOfWindow();

    QByteArray m_pictureFolder;
    Companions m_companions;
    std::unique_ptr<BoardWindow> m_board;
    QPushButton *m_command1;
    QPushButton *m_command2;
    QPushButton *m_command3;
    MenuIdleWork m_idleWork;
    bool m_choosingByKeys = false;
};
