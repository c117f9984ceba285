// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A board window: 25 tiles on a 5 x 5 grid and the new-game button, played by dropping tiles on the gap tile.
#pragma once

#include "boardimages.h"
#include "geometry.h"
#include "keymoves.h"
#include "tile.h"

#include <QWidget>

#include <array>

class Announcer;
class Companions;
class QPushButton;
class RandomSource;
class TileWidget;

class BoardWindow : public QWidget, public TileBoard
{
    Q_OBJECT

public:
    Tile &tile(int number) override;
    const Tile &tile(int number) const override;
    TileWidget *Picture(int number) const;
    QPushButton *Command1() const { return m_command1; }

    // The drop handler of the gap tile: the drop rule, then the solved check, on every drop.
    void Picture25_DragDrop(TileWidget *source);
    void CheckSolved();
    // An arrow key: the tile beside the gap slides into it, through the same drop handler.
    void slideIntoGap(Slide slide);

    // The keyboard's frame shows on the focused tile, as after a Tab: for a board opened by keys.
    void showKeyboardFocus();

protected:
    BoardWindow(const TileImages &images, Companions &companions, RandomSource &random, QWidget *parent);

    // The first show loads the window, as its Form_Load, before it appears on screen.
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupCommand();
    void setupKeys();
    void Command1_Click();
    // Space, or a press action, on a tile.
    void tilePressed(TileWidget *tile);
    // Keys that move the keyboard's focus on the board, never a tile.
    void focusTile(int number);
    void focusToward(Slide arrow);
    void sayTime();
    void Form_Load();
    void Form_Unload();
    void ShuffleTiles();

    Companions &m_companions;
    RandomSource &m_random;
    std::array<TileWidget *, kTileCount> m_tiles{};
    QPushButton *m_command1;
    Announcer *m_announcer;
    bool m_loaded = false;
};
