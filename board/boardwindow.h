// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A board window: 25 tiles on a 5 x 5 grid and the new-game button, played by dropping tiles on the gap tile.
#pragma once

#include "boardimages.h"
#include "geometry.h"
#include "keymoves.h"
#include "movehistory.h"
#include "solver.h"
#include "tile.h"

#include <QWidget>

#include <array>

class Announcer;
class Companions;
class QPushButton;
class RandomSource;
class SolvePlayer;
class TileSlide;
class TileWidget;

// How a move is seen: a tile the player carried lands at once; a move made by a key, or by the
// game, slides, so that the eye can follow it.
enum class Motion { Lands, Slides };

class BoardWindow : public QWidget, public TileBoard
{
    Q_OBJECT

public:
    Tile &tile(int number) override;
    const Tile &tile(int number) const override;
    TileWidget *Picture(int number) const;
    QPushButton *Command1() const { return m_command1; }

    // The drop handler of the gap tile: the drop rule, then the solved check, on every drop. Every
    // move of the game comes through here, as one step of its history.
    void Picture25_DragDrop(TileWidget *source, Motion motion = Motion::Lands);
    void CheckSolved();
    // An arrow key: the tile beside the gap slides into it, through the same drop handler.
    void slideIntoGap(Slide slide);
    // H: the focus goes to the tile the plan moves next, marked for a moment, and its name is said.
    void hint();
    // Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y: the last move taken back, or made again.
    void undo();
    void redo();
    // R: the board plays the rest of a plan on its own; the counter stops, as the player has given
    // the game up, and a board it restores shows no score.
    void solve();
    bool isSolving() const;
    // The game's moves so far, undone and redone ones too.
    int movesMade() const { return m_history.movesMade(); }
    TileSlide &slide() const { return *m_slide; }

    // The keyboard's frame shows on the focused tile, as after a Tab: for a board opened by keys.
    void showKeyboardFocus();

    // The first show loads the window, as its Form_Load, before it appears on screen.
    void setVisible(bool visible) override;

protected:
    BoardWindow(const TileImages &images, Companions &companions, RandomSource &random, QWidget *parent);

    void closeEvent(QCloseEvent *event) override;

private:
    void setupCommand();
    void setupKeys();
    void setupSolve();
    // A plan from the board as it stands; nothing, with the reason said, when there is no move to make.
    std::optional<Plan> planFromHere();
    void Command1_Click();
    // Space, or a press action, on a tile.
    void tilePressed(TileWidget *tile);
    // Keys that move the keyboard's focus on the board, never a tile.
    void focusTile(int number);
    void focusToward(Slide arrow);
    void sayTime();
    void stepHistory(bool forward);
    // What follows every move: the count, the slide, the words.
    void showMove(TileWidget *tile, QPoint from, Motion motion, const QString &said);
    void Form_Load();
    void Form_Unload();
    void ShuffleTiles();

    Companions &m_companions;
    RandomSource &m_random;
    std::array<TileWidget *, kTileCount> m_tiles{};
    QPushButton *m_command1;
    Announcer *m_announcer;
    TileSlide *m_slide;
    SolvePlayer *m_solver;
    MoveHistory m_history;
    // What was left of the plan the last hint came from: kept while the player follows it.
    Plan m_hintPlan;
    // Set by a solve, until the next game: nothing such a game does earns a score.
    bool m_givenUp = false;
    bool m_loaded = false;
};
