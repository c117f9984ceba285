// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board rules on a board held in memory: drops, the solved check, the shuffle and the score.
#include "boardfixture.h"
#include "droprule.h"
#include "keymoves.h"
#include "layout.h"
#include "literatureboards.h"
#include "numbertext.h"
#include "plainboard.h"
#include "planshortening.h"
#include "programrandom.h"
#include "randomboard.h"
#include "scriptedrandom.h"
#include "shuffle.h"
#include "solvedcheck.h"
#include "solver.h"
#include "tileplacement.h"

#include <QTest>

#include <cmath>
#include <set>

namespace {

// A board with every tile at home except that the gap tile has traded places with the tile on cell.
PlainBoard boardWithGapAt(Cell cell, Grid grid = kClassic)
{
    PlainBoard board(grid);
    const int other = tileAt(board, cell);
    if (other != grid.gapTile())
        exchangeTiles(board.tile(grid.gapTile()), board.tile(other));
    return board;
}

std::vector<std::pair<float, float>> positions(const PlainBoard &board)
{
    std::vector<std::pair<float, float>> result;
    for (int n = 1; n <= board.grid().tileCount(); ++n)
        result.emplace_back(board.tile(n).Left(), board.tile(n).Top());
    return result;
}

// Every tile on a cell of the grid, and no two on the same one.
bool oneTilePerCell(const PlainBoard &board)
{
    const Grid grid = board.grid();
    std::set<std::pair<float, float>> cells;
    for (auto [left, top] : positions(board)) {
        const bool onGrid = left >= 0 && top >= 0 && left < grid.sideTwips() && top < grid.sideTwips()
                && std::fmod(left, grid.cellTwips()) == 0 && std::fmod(top, grid.cellTwips()) == 0;
        if (!onGrid || !cells.insert({left, top}).second)
            return false;
    }
    return true;
}

// Plays plan by drops on board; false at the first tile that does not move.
bool play(PlainBoard &board, const Plan &plan)
{
    const Grid grid = board.grid();
    for (int tile : plan)
        if (tile < 1 || tile > grid.tileCount() || !::dropOnGap(board.tile(grid.gapTile()), board.tile(tile)))
            return false;
    return true;
}

// The sizes the tables run at: the smallest, an even one, the classic and the largest.
void addSizeRows(const char *what)
{
    QTest::addColumn<int>("columns");
    for (int columns : {3, 4, 5, 8})
        QTest::addRow("%s, %d x %d", what, columns, columns) << columns;
}

// The restored board with the gap slid along the given tiles in turn, as a player would.
PlainBoard boardAfterSlides(const QList<int> &tiles)
{
    PlainBoard board;
    for (int tile : tiles)
        ::dropOnGap(board.tile(kClassic.gapTile()), board.tile(tile));
    return board;
}

} // namespace

class RulesTest : public QObject
{
    Q_OBJECT

private slots:
    void homeCells_data();
    void homeCells();
    void gridSizesOffered();
    void dropOnGap_data();
    void dropOnGap();
    void twoAcceptedDropsRestoreBothTiles();
    void restored_data();
    void restored();
    void drawTile_data();
    void drawTile();
    void drawTileMatchesTheExactProduct();
    void shuffleMakesTwoHundredExchanges();
    void sameDrawLeavesTheBoardAlone();
    void shufflesAndDropsKeepOneTilePerCell();
    void gapTileCanEndOnAnyCell_data();
    void gapTileCanEndOnAnyCell();
    void solvable_data();
    void solvable();
    void everyShuffledBoardIsRestoredByDrops_data();
    void everyShuffledBoardIsRestoredByDrops();
    void planOfTilesOffTheBoardRestoresNothing();
    void solverGivesUpOnAnUnsolvableBoard();
    void plans_data();
    void plans();
    void plansOfRandomBoardsRestoreThem_data();
    void plansOfRandomBoardsRestoreThem();
    void shortcutsTakeOutDetours_data();
    void shortcutsTakeOutDetours();
    void followedPlanShortensAtEveryMove();
    void planAfterAStrayMoveStartsAfresh();
    void counterNumbers_data();
    void counterNumbers();
    void arrowSlides_data();
    void arrowSlides();
    void focusSteps_data();
    void focusSteps();
    void startBesideTheGap_data();
    void startBesideTheGap();
};

// Lets the meta-type system carry a Slide, so that it can be a column in the tables below. It has
// to stand at global scope and ahead of the first addColumn<Slide>.
Q_DECLARE_METATYPE(Slide)

void RulesTest::homeCells_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<float>("cellTwips"); // a whole number of pixels, 325 shared out and rounded down
    QTest::addColumn<int>("gapTile");
    QTest::newRow("3 x 3") << 3 << 1620.0f << 9;
    QTest::newRow("4 x 4") << 4 << 1215.0f << 16;
    QTest::newRow("5 x 5") << 5 << 975.0f << 25;
    QTest::newRow("6 x 6") << 6 << 810.0f << 36;
    QTest::newRow("7 x 7") << 7 << 690.0f << 49;
    QTest::newRow("8 x 8") << 8 << 600.0f << 64;
}

void RulesTest::homeCells()
{
    QFETCH(int, columns);
    QFETCH(float, cellTwips);
    QFETCH(int, gapTile);
    PlainBoard board(gridOf(columns));
    QCOMPARE(board.grid().gapTile(), gapTile);
    for (int n = 1; n <= gapTile; ++n) {
        QCOMPARE(board.tile(n).Left(), ((n - 1) % columns) * cellTwips);
        QCOMPARE(board.tile(n).Top(), ((n - 1) / columns) * cellTwips);
        QCOMPARE(board.tile(n).Width(), cellTwips);
    }
    QCOMPARE(tileAt(board, {columns - 1, columns - 1}), gapTile);
    QCOMPARE(tileAt(board, {columns, 0}), 0);
    QVERIFY(isRestored(board));
}

void RulesTest::gridSizesOffered()
{
    for (int columns : {-1, 0, 1, 2, 9, 25})
        QVERIFY2(!Grid::ofColumns(columns), qPrintable(QString::number(columns)));
    for (int columns = 3; columns <= 8; ++columns)
        QCOMPARE(Grid::ofColumns(columns)->columns(), columns);
    QCOMPARE(Grid::classic(), gridOf(5));
}

void RulesTest::dropOnGap_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<Cell>("gap");
    QTest::addColumn<Cell>("source");
    QTest::addColumn<bool>("moves");

    const Cell centre{2, 2};
    QTest::newRow("left of gap") << 5 << centre << Cell{1, 2} << true;
    QTest::newRow("right of gap") << 5 << centre << Cell{3, 2} << true;
    QTest::newRow("above gap") << 5 << centre << Cell{2, 1} << true;
    QTest::newRow("below gap") << 5 << centre << Cell{2, 3} << true;
    QTest::newRow("diagonal up-left") << 5 << centre << Cell{1, 1} << false;
    QTest::newRow("diagonal up-right") << 5 << centre << Cell{3, 1} << false;
    QTest::newRow("diagonal down-left") << 5 << centre << Cell{1, 3} << false;
    QTest::newRow("diagonal down-right") << 5 << centre << Cell{3, 3} << false;
    QTest::newRow("two left") << 5 << centre << Cell{0, 2} << false;
    QTest::newRow("two right") << 5 << centre << Cell{4, 2} << false;
    QTest::newRow("two above") << 5 << centre << Cell{2, 0} << false;
    QTest::newRow("two below") << 5 << centre << Cell{2, 4} << false;
    QTest::newRow("far corner") << 5 << centre << Cell{0, 0} << false;
    QTest::newRow("knight's move") << 5 << centre << Cell{3, 0} << false;

    QTest::newRow("home gap, left") << 5 << Cell{4, 4} << Cell{3, 4} << true;
    QTest::newRow("home gap, above") << 5 << Cell{4, 4} << Cell{4, 3} << true;
    QTest::newRow("home gap, diagonal") << 5 << Cell{4, 4} << Cell{3, 3} << false;
    QTest::newRow("top-left corner, right") << 5 << Cell{0, 0} << Cell{1, 0} << true;
    QTest::newRow("top-left corner, below") << 5 << Cell{0, 0} << Cell{0, 1} << true;
    QTest::newRow("top-left corner, diagonal") << 5 << Cell{0, 0} << Cell{1, 1} << false;
    QTest::newRow("top-left corner, far end of row") << 5 << Cell{0, 0} << Cell{4, 0} << false;
    QTest::newRow("right edge, left") << 5 << Cell{4, 2} << Cell{3, 2} << true;
    QTest::newRow("right edge, above") << 5 << Cell{4, 2} << Cell{4, 1} << true;
    QTest::newRow("right edge, below") << 5 << Cell{4, 2} << Cell{4, 3} << true;
    QTest::newRow("right edge, wraps to next row") << 5 << Cell{4, 2} << Cell{0, 3} << false;
    QTest::newRow("top edge, below") << 5 << Cell{2, 0} << Cell{2, 1} << true;

    // The same rule wherever the grid's edges fall.
    QTest::newRow("3 x 3, home gap, left") << 3 << Cell{2, 2} << Cell{1, 2} << true;
    QTest::newRow("3 x 3, home gap, diagonal") << 3 << Cell{2, 2} << Cell{1, 1} << false;
    QTest::newRow("3 x 3, right edge, wraps to next row") << 3 << Cell{2, 0} << Cell{0, 1} << false;
    QTest::newRow("3 x 3, centre, below") << 3 << Cell{1, 1} << Cell{1, 2} << true;
    QTest::newRow("4 x 4, right edge, wraps to next row") << 4 << Cell{3, 1} << Cell{0, 2} << false;
    QTest::newRow("4 x 4, two above") << 4 << Cell{1, 3} << Cell{1, 1} << false;
    QTest::newRow("8 x 8, home gap, above") << 8 << Cell{7, 7} << Cell{7, 6} << true;
    QTest::newRow("8 x 8, right edge, wraps to next row") << 8 << Cell{7, 3} << Cell{0, 4} << false;
    QTest::newRow("8 x 8, left of gap past the classic edge") << 8 << Cell{6, 5} << Cell{5, 5} << true;
    QTest::newRow("8 x 8, diagonal") << 8 << Cell{6, 6} << Cell{5, 5} << false;
}

void RulesTest::dropOnGap()
{
    QFETCH(int, columns);
    QFETCH(Cell, gap);
    QFETCH(Cell, source);
    QFETCH(bool, moves);

    const Grid grid = gridOf(columns);
    PlainBoard board = boardWithGapAt(gap, grid);
    const int sourceTile = tileAt(board, source);
    const auto before = positions(board);

    QCOMPARE(::dropOnGap(board.tile(grid.gapTile()), board.tile(sourceTile)), moves);

    auto expected = before;
    if (moves)
        std::swap(expected[grid.gapTile() - 1], expected[sourceTile - 1]);
    QCOMPARE(positions(board), expected);
}

void RulesTest::twoAcceptedDropsRestoreBothTiles()
{
    PlainBoard board;
    const auto before = positions(board);
    QVERIFY(::dropOnGap(board.tile(kClassic.gapTile()), board.tile(24)));
    QCOMPARE(tileAt(board, {3, 4}), kClassic.gapTile());
    QVERIFY(::dropOnGap(board.tile(kClassic.gapTile()), board.tile(24)));
    QCOMPARE(positions(board), before);
}

void RulesTest::restored_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("tileA");
    QTest::addColumn<int>("tileB");
    QTest::addColumn<bool>("restored");
    QTest::newRow("all home") << 5 << 1 << 1 << true;
    QTest::newRow("1 and 2 traded") << 5 << 1 << 2 << false;
    QTest::newRow("24 and gap traded") << 5 << 24 << 25 << false;
    QTest::newRow("first and last traded") << 5 << 1 << 25 << false;
    QTest::newRow("13 and 14 traded") << 5 << 13 << 14 << false;
    QTest::newRow("3 x 3, all home") << 3 << 1 << 1 << true;
    QTest::newRow("3 x 3, 8 and gap traded") << 3 << 8 << 9 << false;
    QTest::newRow("4 x 4, 15 and gap traded") << 4 << 15 << 16 << false;
    QTest::newRow("8 x 8, all home") << 8 << 1 << 1 << true;
    QTest::newRow("8 x 8, 63 and gap traded") << 8 << 63 << 64 << false;
    QTest::newRow("8 x 8, 1 and 2 traded") << 8 << 1 << 2 << false;
}

void RulesTest::restored()
{
    QFETCH(int, columns);
    QFETCH(int, tileA);
    QFETCH(int, tileB);
    QFETCH(bool, restored);
    PlainBoard board(gridOf(columns));
    exchangeTiles(board.tile(tileA), board.tile(tileB));
    QCOMPARE(isRestored(board), restored);
}

void RulesTest::drawTile_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("tile");
    QTest::newRow("zero") << 25 << 0.0 << 1;
    QTest::newRow("smallest positive") << 25 << std::nextafter(0.0, 1.0) << 1;
    QTest::newRow("just below 1/25") << 25 << std::nextafter(0.04, 0.0) << 1;
    QTest::newRow("one half") << 25 << 0.5 << 13;
    QTest::newRow("just below 24/25") << 25 << std::nextafter(0.96, 0.0) << 24;
    // The double nearest 0.96 lies just below 24/25: a rounded product would say 24 exactly and draw 25.
    QTest::newRow("nearest double to 24/25") << 25 << 0.96 << 24;
    QTest::newRow("just above 24/25") << 25 << std::nextafter(0.96, 1.0) << 25;
    QTest::newRow("largest below 1") << 25 << std::nextafter(1.0, 0.0) << 25;
    QTest::newRow("3 x 3, one half") << 9 << 0.5 << 5;
    QTest::newRow("3 x 3, largest below 1") << 9 << std::nextafter(1.0, 0.0) << 9;
    QTest::newRow("8 x 8, just below 63/64") << 64 << std::nextafter(63 / 64.0, 0.0) << 63;
    QTest::newRow("8 x 8, 63/64") << 64 << 63 / 64.0 << 64;
    QTest::newRow("8 x 8, largest below 1") << 64 << std::nextafter(1.0, 0.0) << 64;
}

void RulesTest::drawTile()
{
    QFETCH(int, count);
    QFETCH(double, r);
    QFETCH(int, tile);
    QCOMPARE(::drawTile(r, count), tile);
}

void RulesTest::drawTileMatchesTheExactProduct()
{
    // long double holds r x 25 exactly, so it is the reference for the whole part. The values just
    // below each k/25 are where a rounded product would land on k and draw one too many.
    std::vector<double> values;
    for (int k = 1; k <= 25; ++k) {
        double r = k / 25.0;
        for (int step = 0; step < 4; ++step) {
            r = std::nextafter(r, 0.0);
            values.push_back(r);
        }
    }
    ProgramRandom random;
    random.reseed(12345.5f);
    for (int i = 0; i < 100000; ++i)
        values.push_back(random.next());

    for (double r : values) {
        QVERIFY2(r >= 0 && r < 1, qPrintable(QString::number(r, 'g', 17)));
        const int expected = static_cast<int>(std::floor(static_cast<long double>(r) * 25)) + 1;
        const int drawn = ::drawTile(r, 25);
        QVERIFY2(drawn == expected && drawn >= 1 && drawn <= 25,
                 qPrintable(QStringLiteral("r=%1 drew %2, expected %3").arg(r, 0, 'g', 17).arg(drawn).arg(expected)));
    }
}

void RulesTest::shuffleMakesTwoHundredExchanges()
{
    // Five values read in pairs make the pairs shift from one cycle to the next: 0.1 with 0.7,
    // 0.33 with 0.91, then 0.5 with 0.1. The exchanges are therefore not the same few repeated in
    // step.
    ScriptedRandom random({0.1, 0.7, 0.33, 0.91, 0.5});
    PlainBoard board;
    shuffleBoard(board, random, 43210.25f);
    // The generator must be seeded exactly once, with the value handed to shuffleBoard. The exact
    // draw count below also means that nothing in the shuffle may take a draw beyond the two for
    // each exchange, even to make the board solvable.
    QCOMPARE(random.seeds(), std::vector<float>{43210.25f});
    QCOMPARE(random.draws(), 2 * kShuffleExchanges);
    QVERIFY(oneTilePerCell(board));
    QVERIFY(isSolvable(board));
}

void RulesTest::sameDrawLeavesTheBoardAlone()
{
    // Each value is read twice in a row from a cycle of one, so every exchange is of a tile with itself.
    for (double r : {0.0, 0.5, 0.99}) {
        // The three values draw tile 1, tile 13 and tile 25, so the gap tile is among those
        // exchanged with themselves. The board starts solvable and must come out unchanged.
        ScriptedRandom random({r});
        PlainBoard board;
        const auto before = positions(board);
        shuffleBoard(board, random, 1.0f);
        QCOMPARE(random.draws(), 2 * kShuffleExchanges);
        QCOMPARE(positions(board), before);
    }
}

void RulesTest::shufflesAndDropsKeepOneTilePerCell()
{
    ProgramRandom random;
    PlainBoard board;
    for (int round = 0; round < 50; ++round) {
        shuffleBoard(board, random, 1000.0f + round);
        QVERIFY2(oneTilePerCell(board), qPrintable(QStringLiteral("after shuffle of round %1").arg(round)));
        for (int source = 1; source < kClassic.tileCount(); ++source)
            ::dropOnGap(board.tile(kClassic.gapTile()), board.tile(source));
        QVERIFY2(oneTilePerCell(board), qPrintable(QStringLiteral("after drops of round %1").arg(round)));
    }
}

void RulesTest::gapTileCanEndOnAnyCell_data() { addSizeRows("deals"); }

void RulesTest::gapTileCanEndOnAnyCell()
{
    QFETCH(int, columns);
    const Grid grid = gridOf(columns);
    ProgramRandom random;
    std::set<int> gapCells;
    for (int round = 0; round < 1000; ++round) {
        PlainBoard board(grid);
        shuffleBoard(board, random, static_cast<float>(round));
        gapCells.insert(grid.index(cellOf(board, grid.gapTile())));
    }
    QCOMPARE(int(gapCells.size()), grid.tileCount());
}

void RulesTest::solvable_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<int>>("exchanges"); // pairs of tile numbers, exchanged in turn
    QTest::addColumn<bool>("solvable");
    QTest::newRow("home") << 5 << QList<int>{} << true;
    QTest::newRow("gap one step left") << 5 << QList<int>{25, 24} << true;
    QTest::newRow("gap two steps") << 5 << QList<int>{25, 24, 25, 23} << true;
    QTest::newRow("two tiles traded") << 5 << QList<int>{1, 2} << false;
    QTest::newRow("gap traded with tile 1") << 5 << QList<int>{25, 1} << false; // one exchange, gap 8 cells from home
    QTest::newRow("gap traded with tile 2") << 5 << QList<int>{25, 2} << true;  // one exchange, gap 7 cells from home
    QTest::newRow("three-cycle") << 5 << QList<int>{1, 2, 2, 3} << true;
    // On an even grid a move up or down takes a tile past an odd number of others, so the gap's row
    // counts as well as the order: here the distance of the gap, as everywhere.
    QTest::newRow("4 x 4, gap one row up") << 4 << QList<int>{16, 12} << true;
    QTest::newRow("4 x 4, gap traded with tile 1") << 4 << QList<int>{16, 1} << false; // 6 cells from home
    QTest::newRow("4 x 4, gap traded with tile 4") << 4 << QList<int>{16, 4} << true;  // 3 cells from home
    QTest::newRow("4 x 4, 14 and 15 traded") << 4 << QList<int>{14, 15} << false;
    QTest::newRow("3 x 3, gap traded with tile 1") << 3 << QList<int>{9, 1} << false; // 4 cells from home
    QTest::newRow("3 x 3, three-cycle") << 3 << QList<int>{7, 8, 8, 5} << true;
    QTest::newRow("8 x 8, gap traded with tile 1") << 8 << QList<int>{64, 1} << false; // 14 cells from home
    QTest::newRow("8 x 8, gap traded with tile 2") << 8 << QList<int>{64, 2} << true;  // 13 cells from home
    QTest::newRow("8 x 8, 62 and 63 traded") << 8 << QList<int>{62, 63} << false;
}

void RulesTest::solvable()
{
    QFETCH(int, columns);
    QFETCH(QList<int>, exchanges);
    QFETCH(bool, solvable);
    PlainBoard board(gridOf(columns));
    for (qsizetype i = 0; i + 1 < exchanges.size(); i += 2)
        exchangeTiles(board.tile(exchanges[i]), board.tile(exchanges[i + 1]));
    QCOMPARE(isSolvable(board), solvable);

    // Placing tiles with drops alone agrees, which ties the parity rule to what drops can really do.
    QVERIFY(play(board, planByPlacingTiles(Layout::of(board))));
    QCOMPARE(isRestored(board), solvable);
}

void RulesTest::everyShuffledBoardIsRestoredByDrops_data() { addSizeRows("deals"); }

void RulesTest::everyShuffledBoardIsRestoredByDrops()
{
    // Each deal passes the parity rule; the first are also restored by placing tiles, which plays
    // drops alone and never asks the rule: so the deals are solvable as the board plays, not only by
    // the rule the shuffle checks (solvable() ties the two together case by case).
    QFETCH(int, columns);
    const int played = columns < 8 ? 100 : 20;
    ProgramRandom random;
    for (int i = 0; i < 1000; ++i) {
        const float seed = 86.4f * i + 0.5f;
        PlainBoard board(gridOf(columns));
        shuffleBoard(board, random, seed);
        QVERIFY2(oneTilePerCell(board) && isSolvable(board)
                         && (i >= played || (play(board, planByPlacingTiles(Layout::of(board))) && isRestored(board))),
                 qPrintable(QStringLiteral("board shuffled with seed %1 was not restored").arg(seed)));
    }
}

void RulesTest::planOfTilesOffTheBoardRestoresNothing()
{
    // A tile number off the board stands on no cell; with the gap on an edge, where the cells beside
    // it include none, such a plan once passed for a move and slid from outside the layout.
    for (int columns : {3, 5, 8}) {
        PlainBoard board(gridOf(columns));
        ::dropOnGap(board.tile(board.grid().gapTile()), board.tile(board.grid().gapTile() - 1));
        for (const Plan &plan :
             {Plan{0}, Plan{-1}, Plan{board.grid().tileCount() + 1}, Plan{99}, Plan{board.grid().gapTile() - 1, 0}})
            QVERIFY2(!restores(board, plan),
                     qPrintable(QStringLiteral("%1 x %1, tile %2").arg(columns).arg(plan.back())));
        QVERIFY(restores(board, {board.grid().gapTile() - 1}));
    }
}

void RulesTest::solverGivesUpOnAnUnsolvableBoard()
{
    PlainBoard board;
    exchangeTiles(board.tile(24), board.tile(23));
    // No value means no plan exists. It must stay distinct from an empty plan, which means the
    // board is already home. Here one exchange with the gap at home makes the parity odd.
    QVERIFY(!planToRestore(board).has_value());
}

void RulesTest::plans_data()
{
    QTest::addColumn<Arrangement>("board");
    QTest::addColumn<int>("shortest"); // moves in the shortest plan
    QTest::addColumn<int>("longest");  // the longest plan the solver may give

    // Turns a list of slides into the arrangement a row needs. When no shorter way home exists,
    // the length of the list is also the shortest plan, as in the rows below.
    const auto slid = [](const QList<int> &tiles) { return arrangementOf(boardAfterSlides(tiles)); };
    QTest::newRow("restored") << homeArrangement() << 0 << 0;
    QTest::newRow("one move away") << slid({20}) << 1 << 1;
    QTest::newRow("gap top right") << slid({20, 15, 10, 5}) << 4 << 4;
    QTest::newRow("gap bottom left") << slid({24, 23, 22, 21}) << 4 << 4;
    QTest::newRow("gap top left") << slid({24, 23, 22, 21, 16, 11, 6, 1}) << 8 << 8;
    // The gap goes round a square of four cells and is home again after 24, 19, 20, 24, but those
    // three tiles have each moved on. This shows that a gap at home is not enough for an empty
    // plan.
    QTest::newRow("gap home, three tiles round") << slid({24, 19, 20, 24}) << 4 << 4;
    // The plans may be longer than the shortest there is, within half as long again.
    for (int number : {1, 9, 25, 50}) {
        // The boards are numbered from 1 and the array from 0.
        const LiteratureBoard &board = kLiteratureBoards[number - 1];
        QTest::addRow("Korf and Felner %d", number) << arrangementOf(board) << board.shortest << board.shortest * 3 / 2;
    }
}

void RulesTest::plans()
{
    QFETCH(Arrangement, board);
    QFETCH(int, shortest);
    QFETCH(int, longest);
    PlainBoard dealt;
    arrange(dealt, board);
    // Checks the row itself first: an unsolvable arrangement would otherwise look like a solver
    // failure.
    QVERIFY(isSolvable(dealt));

    const std::optional<Plan> plan = planToRestore(dealt);
    QVERIFY(plan);
    QVERIFY2(int(plan->size()) >= shortest && int(plan->size()) <= longest,
             qPrintable(QStringLiteral("%1 moves").arg(plan->size())));
    // The plan is tried without touching dealt, because the second method below has to start from
    // the same layout.
    QVERIFY(restores(dealt, *plan));
    QCOMPARE(arrangementOf(dealt), board); // restores() plays on a copy

    // Placing tiles a group at a time, the way taken when the search runs out, restores it too.
    const Plan placed = planByPlacingTiles(Layout::of(dealt));
    QVERIFY(play(dealt, placed));
    QVERIFY(isRestored(dealt));
    // No plan can beat the shortest, so a smaller size would mean the figure in the table is
    // wrong. There is no upper limit here, since this method is not held to the solver's bound.
    QVERIFY(int(placed.size()) >= shortest);
}

void RulesTest::plansOfRandomBoardsRestoreThem_data() { addSizeRows("random boards"); }

void RulesTest::plansOfRandomBoardsRestoreThem()
{
    // Any layout a player can meet. TREVALO_SEED replays one board.
    QFETCH(int, columns);
    const std::uint64_t first =
            qEnvironmentVariableIsSet("TREVALO_SEED") ? qEnvironmentVariableIntValue("TREVALO_SEED") : 1;
    const int boards = qEnvironmentVariableIsSet("TREVALO_SEED") ? 1 : columns < 8 ? 300 : 30;
    for (std::uint64_t seed = first; seed < first + boards; ++seed) {
        PlainBoard board = randomBoard(seed, gridOf(columns));
        const std::optional<Plan> plan = planToRestore(board);
        QVERIFY2(plan && play(board, *plan) && isRestored(board),
                 qPrintable(QStringLiteral("%1 x %1, seed %2 (TREVALO_SEED=%2 replays it)").arg(columns).arg(seed)));
    }
}

void RulesTest::shortcutsTakeOutDetours_data()
{
    QTest::addColumn<int>("columns");
    for (const int columns : {3, 5, 8})
        QTest::addRow("%d x %d", columns, columns) << columns;
}

void RulesTest::shortcutsTakeOutDetours()
{
    // The long plans of tile placement, with a detour played into each: a tile moved out and
    // back, and the gap sent round a square of four cells twice, which puts the tiles back as they
    // were. Shortened, each plan still restores its board, is never longer, and the detours are gone.
    QFETCH(int, columns);
    const Grid grid = gridOf(columns);
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const PlainBoard board = randomBoard(seed, grid);
        const Layout start = Layout::of(board);
        const Plan placed = planByPlacingTiles(start);
        // At the plan's middle: the tile just moved, back and forth again, then a round of the gap.
        Plan detoured(placed.begin(), placed.begin() + std::ptrdiff_t(placed.size() / 2));
        Layout there = start;
        for (const int tile : detoured)
            there.slide(there.cellOf(tile));
        const int back = detoured.back();
        detoured.insert(detoured.end(), {back, back});
        const Cell gap = grid.cellAt(there.gap);
        const int across = gap.column + 1 < columns ? 1 : -1, down = gap.row + 1 < columns ? 1 : -1;
        const Cell square[] = {{gap.column + across, gap.row},
                               {gap.column + across, gap.row + down},
                               {gap.column, gap.row + down},
                               gap};
        Layout round = there;
        for (int lap = 0; lap < 12; ++lap) { // three turns round the square restore its tiles
            const int cell = grid.index(square[lap % 4]);
            detoured.push_back(round.tileOn[cell]);
            round.slide(cell);
        }
        QCOMPARE(round, there);
        detoured.insert(detoured.end(), placed.begin() + std::ptrdiff_t(placed.size() / 2), placed.end());
        QVERIFY(restores(board, detoured));

        const Plan shortened = shortenedPlan(start, detoured, 24, 400'000);
        const QString which = QStringLiteral("%1 x %1, seed %2").arg(columns).arg(seed);
        QVERIFY2(restores(board, shortened), qPrintable(which));
        QVERIFY2(shortened.size() + 14 <= detoured.size(), qPrintable(which));
        QVERIFY2(shortened.size() <= placed.size(), qPrintable(which));
    }
    // With no budget, the plan stays as it was.
    const PlainBoard board = randomBoard(1, gridOf(columns));
    const Plan placed = planByPlacingTiles(Layout::of(board));
    QCOMPARE(shortenedPlan(Layout::of(board), placed, 24, 0), placed);
}

void RulesTest::followedPlanShortensAtEveryMove()
{
    // A hint shows the next move of a plan; a player who follows hint after hint must get home.
    PlainBoard board;
    arrange(board, arrangementOf(kLiteratureBoards[24]));
    std::optional<Plan> plan = planToRestore(board);
    QVERIFY(plan);
    int moves = 0;
    while (!plan->empty()) {
        const std::size_t before = plan->size();
        QVERIFY(::dropOnGap(board.tile(kClassic.gapTile()), board.tile(plan->front())));
        ++moves;
        plan = planToRestore(board, Plan(plan->begin() + 1, plan->end()));
        QVERIFY(plan);
        QVERIFY2(plan->size() < before, qPrintable(QStringLiteral("after move %1").arg(moves)));
    }
    QVERIFY(isRestored(board));
}

void RulesTest::planAfterAStrayMoveStartsAfresh()
{
    PlainBoard board = boardAfterSlides({24, 23, 18, 13});
    const std::optional<Plan> plan = planToRestore(board);
    QVERIFY(plan);
    // The player moves a tile the plan did not name: what remains of the old plan no longer fits.
    const int stray = tileToSlide(board, Slide::Up) != plan->front() ? tileToSlide(board, Slide::Up)
                                                                     : tileToSlide(board, Slide::Down);
    QVERIFY(::dropOnGap(board.tile(kClassic.gapTile()), board.tile(stray)));
    const Plan oldRest(plan->begin() + 1, plan->end());
    QVERIFY(!restores(board, oldRest));
    const std::optional<Plan> fresh = planToRestore(board, oldRest);
    QVERIFY(fresh && restores(board, *fresh));
}

void RulesTest::counterNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("next");
    QTest::newRow("0") << "0"
                       << "1";
    QTest::newRow("9") << "9"
                       << "10";
    QTest::newRow("99") << "99"
                        << "100";
    QTest::newRow("999") << "999"
                         << "1000";
    // Nine digits are more than a float can hold exactly, so this row would expose a counter kept
    // or printed with less precision.
    QTest::newRow("123456789") << "123456789"
                               << "123456790";
    QTest::newRow("not a number") << ""
                                  << "1";
}

void RulesTest::counterNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, next);
    // Takes the whole path of one count: text to number, plus one, and back to text. The text must
    // have no exponent, separator or leading zero to match.
    QCOMPARE(QString::fromStdString(numberText(readNumber(text.toStdString()) + 1)), next);
}

void RulesTest::arrowSlides_data()
{
    // Where the gap stands, the arrow, and the cell of the tile that slides into the gap; a column
    // of -1 where nothing may move.
    QTest::addColumn<Cell>("gap");
    QTest::addColumn<Slide>("slide");
    QTest::addColumn<Cell>("mover");
    const Cell none{-1, -1};
    // The arrow gives the way the tile travels, not the side it comes from: Left moves the tile on
    // the right of the gap, from {3, 2} to {2, 2}. A gap on the right edge thus has nothing to
    // slide left.
    QTest::newRow("centre, left") << Cell{2, 2} << Slide::Left << Cell{3, 2};
    QTest::newRow("centre, right") << Cell{2, 2} << Slide::Right << Cell{1, 2};
    QTest::newRow("centre, up") << Cell{2, 2} << Slide::Up << Cell{2, 3};
    QTest::newRow("centre, down") << Cell{2, 2} << Slide::Down << Cell{2, 1};
    QTest::newRow("left edge, right") << Cell{0, 2} << Slide::Right << none;
    QTest::newRow("left edge, left") << Cell{0, 2} << Slide::Left << Cell{1, 2};
    QTest::newRow("right edge, left") << Cell{4, 2} << Slide::Left << none;
    QTest::newRow("right edge, right") << Cell{4, 2} << Slide::Right << Cell{3, 2};
    QTest::newRow("top edge, down") << Cell{2, 0} << Slide::Down << none;
    QTest::newRow("top edge, up") << Cell{2, 0} << Slide::Up << Cell{2, 1};
    QTest::newRow("bottom edge, up") << Cell{2, 4} << Slide::Up << none;
    QTest::newRow("bottom edge, down") << Cell{2, 4} << Slide::Down << Cell{2, 3};
    QTest::newRow("top-left corner, right") << Cell{0, 0} << Slide::Right << none;
    QTest::newRow("top-left corner, down") << Cell{0, 0} << Slide::Down << none;
    QTest::newRow("top-left corner, left") << Cell{0, 0} << Slide::Left << Cell{1, 0};
    QTest::newRow("top-right corner, left") << Cell{4, 0} << Slide::Left << none;
    QTest::newRow("top-right corner, up") << Cell{4, 0} << Slide::Up << Cell{4, 1};
    QTest::newRow("bottom-left corner, up") << Cell{0, 4} << Slide::Up << none;
    QTest::newRow("bottom-left corner, down") << Cell{0, 4} << Slide::Down << Cell{0, 3};
    QTest::newRow("home gap, left") << Cell{4, 4} << Slide::Left << none;
    QTest::newRow("home gap, up") << Cell{4, 4} << Slide::Up << none;
    QTest::newRow("home gap, right") << Cell{4, 4} << Slide::Right << Cell{3, 4};
    QTest::newRow("home gap, down") << Cell{4, 4} << Slide::Down << Cell{4, 3};
}

void RulesTest::arrowSlides()
{
    QFETCH(Cell, gap);
    QFETCH(Slide, slide);
    QFETCH(Cell, mover);
    PlainBoard board = boardWithGapAt(gap);
    const int expected = mover.column < 0 ? 0 : tileAt(board, mover);
    QCOMPARE(tileToSlide(board, slide), expected);
    // The tile it names is always one the drop rule moves.
    if (expected)
        QVERIFY(::dropOnGap(board.tile(kClassic.gapTile()), board.tile(expected)));
}

void RulesTest::focusSteps_data()
{
    QTest::addColumn<Cell>("from");
    QTest::addColumn<Slide>("arrow");
    QTest::addColumn<Cell>("to"); // column -1: past the edge, no tile
    const Cell none{-1, -1};
    // Here the arrow points to the neighbour itself, the opposite of the slides above: from {2,
    // 2}, Left leads to {1, 2}, while for a slide it picks the tile on {3, 2}.
    QTest::newRow("centre, left") << Cell{2, 2} << Slide::Left << Cell{1, 2};
    QTest::newRow("centre, right") << Cell{2, 2} << Slide::Right << Cell{3, 2};
    QTest::newRow("centre, up") << Cell{2, 2} << Slide::Up << Cell{2, 1};
    QTest::newRow("centre, down") << Cell{2, 2} << Slide::Down << Cell{2, 3};
    QTest::newRow("left edge, left") << Cell{0, 3} << Slide::Left << none;
    QTest::newRow("right edge, right") << Cell{4, 1} << Slide::Right << none;
    QTest::newRow("top edge, up") << Cell{3, 0} << Slide::Up << none;
    QTest::newRow("bottom edge, down") << Cell{1, 4} << Slide::Down << none;
    QTest::newRow("onto the gap") << Cell{3, 4} << Slide::Right << Cell{4, 4};
}

void RulesTest::focusSteps()
{
    QFETCH(Cell, from);
    QFETCH(Slide, arrow);
    QFETCH(Cell, to);
    // A board with the gap away from home, so that the steps cross tiles out of their places.
    PlainBoard board = boardWithGapAt({1, 1});
    const int expected = to.column < 0 ? 0 : tileAt(board, to);
    // The function takes a tile number, not a cell, so it has to work from where that tile lies
    // now. From {2, 2}, Left must give tile 12.
    QCOMPARE(tileToward(board, tileAt(board, from), arrow), expected);
}

void RulesTest::startBesideTheGap_data()
{
    QTest::addColumn<Cell>("gap");
    QTest::addColumn<Cell>("start");
    // The tile on the right is preferred, and the one on the left is taken only in the last
    // column. Every cell has a neighbour in its own row, so these two cases cover the whole board.
    QTest::newRow("centre: the tile on its right") << Cell{2, 2} << Cell{3, 2};
    QTest::newRow("right edge: the tile on its left") << Cell{4, 2} << Cell{3, 2};
    QTest::newRow("home: the tile on its left") << Cell{4, 4} << Cell{3, 4};
    QTest::newRow("top-left corner") << Cell{0, 0} << Cell{1, 0};
}

void RulesTest::startBesideTheGap()
{
    QFETCH(Cell, gap);
    QFETCH(Cell, start);
    PlainBoard board = boardWithGapAt(gap);
    const int tile = tileBesideGap(board);
    QCOMPARE(tile, tileAt(board, start));
    // One Space away from a move: the drop rule moves it.
    QVERIFY(::dropOnGap(board.tile(kClassic.gapTile()), board.tile(tile)));
}

// This main creates no application object, so tests added here must not need an event loop or
// anything else that depends on one. The moc include that follows is needed because the Q_OBJECT
// class is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(RulesTest)
#include "tst_rules.moc"
