// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The moves of the game in play, to take back and make again: one step of Qt's undo stack a move.
#pragma once

#include <QUndoStack>

class TileBoard;

// Every move goes through here, whoever makes it, so that each is one step to take back. A move
// trades a tile with the gap tile, and trading them again takes it back: a step holds only the
// tile. The board's tiles stay the one record of where they stand.
class MoveHistory
{
public:
    explicit MoveHistory(TileBoard &board);

    // The drop rule on tile: when it stands beside the gap tile, they trade places, as a new step
    // that ends whatever was taken back before it. Returns whether the tile moved.
    bool play(int tile);
    // The tile the next undo or redo moves; 0 when there is none.
    int tileToUndo() const;
    int tileToRedo() const;
    // Takes the last move back, or makes the last one taken back again; false when there is none.
    bool undo();
    bool redo();
    // A new game: nothing to take back, no moves made.
    void clear();
    // The moves made in this game, taken back and made again ones too.
    int movesMade() const { return m_movesMade; }

private:
    bool step(bool possible, void (QUndoStack::*take)());

    TileBoard &m_board;
    QUndoStack m_stack;
    int m_movesMade = 0;
};
