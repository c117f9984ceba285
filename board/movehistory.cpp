// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "movehistory.h"

#include "droprule.h"
#include "geometry.h"
#include "tile.h"

namespace {

class TileMove : public QUndoCommand
{
public:
    TileMove(TileBoard &board, int tile)
        : m_board(board)
        , m_tile(tile)
    { }

    int tile() const { return m_tile; }

    // The stack makes a step as it takes it; this one is taken once the move is made.
    void redo() override
    {
        if (m_made)
            m_made = false;
        else
            dropOnGap(m_board.tile(kGapTile), m_board.tile(m_tile));
    }
    void undo() override { dropOnGap(m_board.tile(kGapTile), m_board.tile(m_tile)); }

private:
    TileBoard &m_board;
    int m_tile;
    bool m_made = true;
};

int tileOf(const QUndoCommand *step) { return step ? static_cast<const TileMove *>(step)->tile() : 0; }

} // namespace

MoveHistory::MoveHistory(TileBoard &board)
    : m_board(board)
{ }

bool MoveHistory::play(int tile)
{
    if (!dropOnGap(m_board.tile(kGapTile), m_board.tile(tile)))
        return false;
    m_stack.push(new TileMove(m_board, tile));
    ++m_movesMade;
    return true;
}

int MoveHistory::tileToUndo() const { return m_stack.canUndo() ? tileOf(m_stack.command(m_stack.index() - 1)) : 0; }

int MoveHistory::tileToRedo() const { return m_stack.canRedo() ? tileOf(m_stack.command(m_stack.index())) : 0; }

bool MoveHistory::undo() { return step(m_stack.canUndo(), &QUndoStack::undo); }

bool MoveHistory::redo() { return step(m_stack.canRedo(), &QUndoStack::redo); }

bool MoveHistory::step(bool possible, void (QUndoStack::*take)())
{
    if (!possible)
        return false;
    (m_stack.*take)();
    ++m_movesMade;
    return true;
}

void MoveHistory::clear()
{
    m_stack.clear();
    m_movesMade = 0;
}
