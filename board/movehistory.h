// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's history, to take back and make again: moves, new games and solves, one step of Qt's
// undo stack each, across every game of the run.
#pragma once

#include "cells.h"

#include <QUndoStack>

#include <vector>

class TileBoard;

// The seconds of the game, which the history sets back with a new game or a solve taken back. The
// counter keeps them: the history only reads and writes them.
class GameClock
{
public:
    virtual ~GameClock() = default;
    virtual double seconds() const = 0;
    virtual void setSeconds(double seconds) = 0;
    virtual bool isCounting() const = 0;
    virtual void setCounting(bool counting) = 0;
};

// A board a new game can deal at another size: its tiles made anew for the grid, which the history
// then places.
class GridChanger
{
public:
    virtual ~GridChanger() = default;
    virtual void changeGrid(Grid grid) = 0;
};

// A game beside its tiles' places, as a step that changes game keeps it to give it back.
struct GameState
{
    double seconds = 0;
    bool counting = true;
    int moves = 0;
    bool givenUp = false;
};

// What one step of the history is, for the board to show and say.
struct HistoryStep
{
    enum class Kind { None, Moves, NewGame, Solve };
    Kind kind = Kind::None;
    std::vector<int> tiles; // of Moves: the tiles it moves, in the order they were played
};

// Every move goes through here, whoever makes it, so that each is a step to take back. A move
// trades a tile with the gap tile, and trading them again takes it back: a move's step holds only
// the tile. The board's tiles stay the one record of where they stand.
class MoveHistory
{
public:
    // A board with no changer keeps its grid: every new game is dealt on it.
    MoveHistory(TileBoard &board, GameClock &clock, GridChanger *changer = nullptr);

    // The drop rule on tile: when it stands beside the gap tile, they trade places, as a new step
    // that ends whatever was taken back before it. Returns whether the tile moved.
    bool play(int tile);
    // The moves played between the two make one step: a click that slides a row of tiles.
    void beginMoves();
    void endMoves();
    // A solve: the counter stops and nothing this game does scores any more; the moves played until
    // endSolve are one step with it. Taken back, the board, the seconds, the counter's running and
    // the moves come back as they were, but the game stays given up.
    void beginSolve();
    void endSolve();
    // A new game: the tiles go to dealt, the counter starts again from 0, no moves. Taken back, the
    // game before comes back as it was left, its seconds and moves included.
    void newGame(const TileCells &dealt);
    // The same at another size: the board takes grid, on which dealt is a deal. Taken back, the
    // board goes back to its grid before, with the game it was left at.
    void newGame(Grid grid, const TileCells &dealt);

    // The step the next undo or redo takes; of kind None when there is none.
    HistoryStep stepToUndo() const;
    HistoryStep stepToRedo() const;
    // Takes the last step back, or makes the last one taken back again; false when there is none.
    bool undo();
    bool redo();

    // This game's moves, taken back and made again ones too.
    int movesMade() const { return m_state.moves; }
    // Whether a solve has played this game: then a restored board earns no score.
    bool givenUp() const { return m_state.givenUp; }

    // For the steps themselves.
    GameState state() const;
    void setState(const GameState &state);
    void countMove() { ++m_state.moves; }
    void giveUp();
    TileBoard &board() { return m_board; }
    GridChanger *changer() { return m_changer; }

private:
    enum class Group { None, Moves, Solve };
    void endGroup(Group group);
    // While moves are gathered into a step, there is no step to take back or make again.
    bool inGroup() const { return m_group != Group::None; }

    TileBoard &m_board;
    GameClock &m_clock;
    GridChanger *m_changer;
    QUndoStack m_stack;
    GameState m_state; // its moves and given-up flag; the seconds are the clock's
    Group m_group = Group::None;
};
