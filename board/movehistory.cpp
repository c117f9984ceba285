// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "movehistory.h"

#include "droprule.h"
#include "tile.h"

namespace {

// One tile traded with the gap tile: made, taken back and made again, each counted as a move.
class TileMove : public QUndoCommand
{
public:
    TileMove(MoveHistory &history, int tile)
        : m_history(history)
        , m_tile(tile)
    { }

    int tile() const { return m_tile; }

    void redo() override { trade(); }
    void undo() override { trade(); }

private:
    void trade()
    {
        TileBoard &board = m_history.board();
        dropOnGap(board.tile(board.grid().gapTile()), board.tile(m_tile));
        m_history.countMove();
    }

    MoveHistory &m_history;
    int m_tile;
};

// The first step of a solve: the counter stops and the game is given up. Taken back, the game's
// seconds, counter and moves come back as they were when the solve began; given up it stays.
class GiveUp : public QUndoCommand
{
public:
    explicit GiveUp(MoveHistory &history)
        : m_history(history)
        , m_before(history.state())
    { }

    void redo() override { m_history.giveUp(); }
    void undo() override
    {
        GameState before = m_before;
        before.givenUp = true;
        m_history.setState(before);
    }

private:
    MoveHistory &m_history;
    GameState m_before;
};

// The tiles' places on a grid: what each side of a new deal puts back.
struct Arranged
{
    Grid grid;
    TileCells cells;
};

// A new deal, and with it a new game, at the board's size or another: each side keeps the game as it
// was last left, so that going back and forth loses no second and no move.
class NewDeal : public QUndoCommand
{
public:
    NewDeal(MoveHistory &history, Arranged before, Arranged dealt)
        : m_history(history)
        , m_before(std::move(before))
        , m_dealt(std::move(dealt))
    { }

    void redo() override
    {
        m_left = m_history.state();
        arrange(m_dealt);
        m_history.setState(m_new);
    }
    void undo() override
    {
        m_new = m_history.state();
        arrange(m_before);
        m_history.setState(m_left);
    }

private:
    void arrange(const Arranged &side)
    {
        if (side.grid != m_history.board().grid())
            m_history.changer()->changeGrid(side.grid);
        placeTiles(m_history.board(), side.cells);
    }

    MoveHistory &m_history;
    Arranged m_before;
    Arranged m_dealt;
    GameState m_left;
    GameState m_new; // a game just dealt: no seconds, no moves, counting
};

HistoryStep describe(const QUndoCommand *step)
{
    HistoryStep described;
    if (!step)
        return described;
    if (const auto *move = dynamic_cast<const TileMove *>(step))
        return {HistoryStep::Kind::Moves, {move->tile()}};
    if (dynamic_cast<const NewDeal *>(step))
        return {HistoryStep::Kind::NewGame, {}};
    described.kind = HistoryStep::Kind::Moves;
    for (int i = 0; i < step->childCount(); ++i) {
        if (dynamic_cast<const GiveUp *>(step->child(i)))
            described.kind = HistoryStep::Kind::Solve;
        else if (const auto *move = dynamic_cast<const TileMove *>(step->child(i)))
            described.tiles.push_back(move->tile());
    }
    return described;
}

} // namespace

MoveHistory::MoveHistory(TileBoard &board, GameClock &clock, GridChanger *changer)
    : m_board(board)
    , m_clock(clock)
    , m_changer(changer)
{ }

bool MoveHistory::play(int tile)
{
    // The rule decides on a board left as it is; the step then makes the move, as every step does.
    const int gap = m_board.grid().gapTile();
    if (tile == gap || !canDropOnGap(m_board.tile(gap), m_board.tile(tile)))
        return false;
    m_stack.push(new TileMove(*this, tile));
    return true;
}

void MoveHistory::beginMoves()
{
    endGroup(m_group);
    m_group = Group::Moves;
    m_stack.beginMacro(QStringLiteral("moves"));
}

void MoveHistory::endMoves() { endGroup(Group::Moves); }

void MoveHistory::beginSolve()
{
    endGroup(m_group);
    m_group = Group::Solve;
    m_stack.beginMacro(QStringLiteral("solve"));
    m_stack.push(new GiveUp(*this));
}

void MoveHistory::endSolve() { endGroup(Group::Solve); }

void MoveHistory::endGroup(Group group)
{
    if (group == Group::None || m_group != group)
        return;
    m_group = Group::None;
    m_stack.endMacro();
}

void MoveHistory::newGame(const TileCells &dealt) { newGame(m_board.grid(), dealt); }

void MoveHistory::newGame(Grid grid, const TileCells &dealt)
{
    // A deal of another size on a board that cannot take it would place tiles that are not there.
    Q_ASSERT(grid == m_board.grid() || m_changer);
    Q_ASSERT(dealt.size() == std::size_t(grid.tileCount()));
    if (grid != m_board.grid() && !m_changer)
        return;
    endGroup(m_group);
    m_stack.push(new NewDeal(*this, {m_board.grid(), cellsOf(m_board)}, {grid, dealt}));
}

HistoryStep MoveHistory::stepToUndo() const
{
    return !inGroup() && m_stack.canUndo() ? describe(m_stack.command(m_stack.index() - 1)) : HistoryStep();
}

HistoryStep MoveHistory::stepToRedo() const
{
    return !inGroup() && m_stack.canRedo() ? describe(m_stack.command(m_stack.index())) : HistoryStep();
}

bool MoveHistory::undo()
{
    if (stepToUndo().kind == HistoryStep::Kind::None)
        return false;
    m_stack.undo();
    return true;
}

bool MoveHistory::redo()
{
    if (stepToRedo().kind == HistoryStep::Kind::None)
        return false;
    m_stack.redo();
    return true;
}

GameState MoveHistory::state() const
{
    return {m_clock.seconds(), m_clock.isCounting(), m_state.moves, m_state.givenUp};
}

void MoveHistory::setState(const GameState &state)
{
    m_clock.setSeconds(state.seconds);
    m_clock.setCounting(state.counting);
    m_state = state;
}

void MoveHistory::giveUp()
{
    m_clock.setCounting(false);
    m_state.givenUp = true;
}
