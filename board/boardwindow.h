// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A board window: a grid of tiles and the new-game button, played by dropping tiles on the gap tile.
#pragma once

#include "boardimages.h"
#include "grid.h"
#include "keymoves.h"
#include "movehistory.h"
#include "solver.h"
#include "tile.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class Announcer;
class Companions;
class PausePanel;
class QMenu;
class QPushButton;
class RandomSource;
class SolvePlayer;
class TileSlide;
class TileWidget;

// How a move is seen: a tile the player carried lands at once; a move made by a key, or by the
// game, slides, so that the eye can follow it.
enum class Motion { Lands, Slides };

// What a board's tiles show on each grid it can take.
using GridImages = std::function<TileImages(Grid grid)>;

class BoardWindow : public QWidget, public TileBoard, private GameClock, private GridChanger
{
    Q_OBJECT

public:
    Grid grid() const override { return m_grid; }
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
    // Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y: the last step taken back, or made again: a move, a click's
    // row of moves, a new game or a solve.
    void undo();
    void redo();
    // R: the board plays the rest of a plan on its own; the counter stops, as the player has given
    // the game up, and a board it restores shows no score. R again plays the rest at once.
    void solve();
    bool isSolving() const;
    // A click on a tile in the gap's row or column slides it, and every tile between, toward the gap.
    void tileClicked(TileWidget *tile);
    // P or Pause, or a minimise: the counter stops and plain panels cover the board and the
    // reference picture, until any key or a click.
    void pause();
    void resume();
    bool isPaused() const;
    // The game's moves so far, undone and redone ones too.
    int movesMade() const { return m_history.movesMade(); }
    TileSlide &slide() const { return *m_slide; }

    // The grids the board can be dealt on, fewest columns first: its own alone for a built-in board.
    const std::vector<Grid> &sizes() const { return m_sizes; }
    // A new game on grid, one of the sizes, as one step of the history, like NUOVA PARTITA's.
    void dealAtSize(Grid grid);
    // Ctrl++ and Ctrl+-: a new game one size up (steps 1) or down (-1).
    void stepSize(int steps);
    // The sizes to choose from, on a right click or the menu key: null for a board of one size.
    QMenu *sizeMenu() const { return m_sizeMenu; }

    // The keyboard's frame shows on the focused tile, as after a Tab: for a board opened by keys.
    void showKeyboardFocus();

    // The first show loads the window, as its Form_Load, before it appears on screen.
    void setVisible(bool visible) override;

signals:
    // A new game at another size, or one taken back or made again, left the board of columns a side.
    void sizeChanged(int columns);

protected:
    BoardWindow(Grid grid, const TileImages &images, Companions &companions, RandomSource &random, QWidget *parent);
    // A board of the player's own picture: the grids its picture is large enough for, and what the
    // tiles show on each.
    void offerSizes(std::vector<Grid> sizes, GridImages imagesFor);

    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Tiles for the board's grid, each at its home, in the keyboard's order: made after the button,
    // they come after it in the window's chain, which Tab runs round, the window itself skipped.
    void makeTiles(const TileImages &images);
    // The history's side of dealAtSize: the old tiles go, the new grid's are made.
    void changeGrid(Grid grid) override;
    bool offersSize(Grid grid) const;
    void setupSizeMenu();
    void showSizeMenu(QPoint globalPos);
    void setupCommand();
    void setupKeys();
    void setupSolve();
    void setupPause();
    // The counter's seconds, as the history sets them back.
    double seconds() const override;
    void setSeconds(double seconds) override;
    bool isCounting() const override;
    void setCounting(bool counting) override;
    // A plan from the board as it stands; nothing, with the reason said, when there is no move to make.
    std::optional<Plan> planFromHere();
    void stopSolve();
    // A move undone puts a game that is not over back in play: its counter runs on.
    void playOn();
    // What a refused action says, and a flash of tile's frame for the eye.
    void refuse(const QString &said, TileWidget *tile = nullptr);
    void Command1_Click();
    // Space, or a press action, on a tile.
    void tilePressed(TileWidget *tile);
    // Keys that move the keyboard's focus on the board, never a tile.
    void focusTile(int number);
    void focusToward(Slide arrow);
    void sayTime();
    void stepHistory(bool forward);
    // What follows every move: the count, the slide, the words. The tiles each travelled the same
    // way to where they now stand.
    void showMove(const std::vector<TileWidget *> &tiles, QPoint travelled, Motion motion, const QString &said);
    // The move count, in the caption and on the counter.
    void showMoveCount();
    void Form_Load();
    void Form_Unload();
    // A new deal from the board as it stands, made on a copy of it: the history makes it the board's.
    TileCells ShuffleTiles();

    Grid m_grid;
    std::vector<Grid> m_sizes;
    GridImages m_imagesFor;
    QMenu *m_sizeMenu = nullptr;
    Companions &m_companions;
    RandomSource &m_random;
    std::vector<TileWidget *> m_tiles;
    QPushButton *m_command1;
    Announcer *m_announcer;
    TileSlide *m_slide;
    SolvePlayer *m_solver;
    MoveHistory m_history;
    // What was left of the plan the last hint came from: kept while the player follows it.
    Plan m_hintPlan;
    PausePanel *m_pausePanel;
    PausePanel *m_referencePanel = nullptr; // over the reference window, made when it is
    QPointer<QWidget> m_focusBeforePause;
    bool m_countedBeforePause = false;
    bool m_loaded = false;
};
