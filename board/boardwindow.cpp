// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardwindow.h"

#include "accessibleroles.h"
#include "announcer.h"
#include "cells.h"
#include "companions.h"
#include "droprule.h"
#include "endgame.h"
#include "form2.h"
#include "form3.h"
#include "framehints.h"
#include "keeponscreen.h"
#include "keyguard.h"
#include "keymoves.h"
#include "look.h"
#include "numbertext.h"
#include "pausepanel.h"
#include "placement.h"
#include "plainboard.h"
#include "shuffle.h"
#include "solvedcheck.h"
#include "solveplayer.h"
#include "tileslide.h"
#include "tilewidget.h"
#include "windowsystem.h"
#include "words.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTime>

#include <algorithm>

namespace {

float secondsSinceMidnight() { return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f; }

// Across the window, 5 twips below the grid: its lowest 5 twips lie past the window's edge.
TwipsRect command1Place(Grid grid) { return {0, grid.side() + 5, grid.side(), 375}; }

// A standard key's sequences with one more of the game's own, each once: a sequence taken by two
// shortcuts would set off neither.
QList<QKeySequence> sizeKeys(QKeySequence::StandardKey standard, const QKeySequence &more)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    if (!keys.contains(more))
        keys.append(more);
    return keys;
}

} // namespace

BoardWindow::BoardWindow(Grid grid, const TileImages &images, Companions &companions, RandomSource &random,
                         QWidget *parent)
    : QWidget(parent)
    , m_grid(grid)
    , m_sizes{grid}
    , m_companions(companions)
    , m_random(random)
    , m_command1(nullptr)
    , m_announcer(new Announcer(this))
    , m_slide(new TileSlide(this))
    , m_solver(new SolvePlayer(this))
    , m_history(*this, *this, this)
    , m_pausePanel(new PausePanel(this))
{
    setAccessibleRole(this, QAccessible::Window);
    setWindowTitle(Shown::boardCaption(0));
    // The caption changes with every move; the window's name, which a screen reader says, does not.
    setAccessibleName(Shown::kCaption);
    setWindowIcon(Look::programIcon());
    setFixedFrame(this, TitleBar::WithCaption, Placement::board(grid));
    setAccessibleDescription(Spoken::board(grid, false));
    makeTiles(images);
    setupCommand();
    setTabOrder(m_tiles.back(), m_command1);
    setupKeys();
    setupSolve();
    setupPause();
    keepOnScreen(this, CloseRequest::Honoured, WhenRestored::TakesFocus);
}

void BoardWindow::makeTiles(const TileImages &images)
{
    QWidget *previous = nullptr;
    for (int n = 1; n <= m_grid.tileCount(); ++n) {
        auto *tile = new TileWidget(m_grid, n, images(n, devicePixelRatioF()), this);
        QPalette palette = tile->palette();
        palette.setColor(QPalette::Window, tileBackground(n));
        tile->setPalette(palette);
        m_tiles.push_back(tile);
        if (previous)
            setTabOrder(previous, tile);
        previous = tile;
        connect(tile, &TileWidget::pressed, this, &BoardWindow::tilePressed);
        connect(tile, &TileWidget::clicked, this, &BoardWindow::tileClicked);
    }
    connect(Picture(m_grid.gapTile()), &TileWidget::DragDrop, this,
            [this](TileWidget *source) { Picture25_DragDrop(source); });
}

void BoardWindow::offerSizes(std::vector<Grid> sizes, GridImages imagesFor)
{
    m_sizes = std::move(sizes);
    m_imagesFor = std::move(imagesFor);
    setAccessibleDescription(Spoken::board(m_grid, m_sizes.size() > 1));
    setupSizeMenu();
}

bool BoardWindow::offersSize(Grid grid) const
{
    return std::find(m_sizes.begin(), m_sizes.end(), grid) != m_sizes.end();
}

void BoardWindow::setupSizeMenu()
{
    m_sizeMenu = new QMenu(this);
    m_sizeMenu->setAccessibleName(Spoken::kSizeMenu);
    auto *choices = new QActionGroup(m_sizeMenu);
    for (int columns = Grid::kFewestColumns; columns <= Grid::kMostColumns; ++columns) {
        const Grid grid = *Grid::ofColumns(columns);
        QAction *choice = m_sizeMenu->addAction(Shown::sizeChoice(grid));
        choice->setData(columns);
        choice->setCheckable(true);
        choice->setActionGroup(choices);
        // A size the picture is too small for is there, but cannot be chosen.
        choice->setEnabled(offersSize(grid));
        connect(choice, &QAction::triggered, this, [this, grid] { dealAtSize(grid); });
    }
    // Ticked when it opens: the board's size may have changed by a step of the history meanwhile.
    connect(m_sizeMenu, &QMenu::aboutToShow, this, [this] {
        for (QAction *choice : m_sizeMenu->actions())
            choice->setChecked(choice->data().toInt() == m_grid.columns());
    });
}

void BoardWindow::showSizeMenu(QPoint globalPos)
{
    if (!m_sizeMenu)
        return;
    m_slide->finish();
    m_sizeMenu->popup(globalPos);
}

void BoardWindow::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_sizeMenu) {
        QWidget::contextMenuEvent(event);
        return;
    }
    showSizeMenu(event->globalPos());
}

void BoardWindow::dealAtSize(Grid grid)
{
    if (!offersSize(grid))
        return;
    if (grid == m_grid) {
        m_command1->click();
        return;
    }
    stopSolve();
    m_slide->finish();
    PlainBoard deal(grid);
    shuffleBoard(deal, m_random, secondsSinceMidnight());
    m_history.newGame(grid, cellsOf(deal));
    m_hintPlan.clear();
    showMoveCount();
    // As on a board just opened, the keyboard starts one Space away from a move.
    if (!m_command1->hasFocus())
        Picture(tileBesideGap(*this))->setFocus(Qt::OtherFocusReason);
    const Cell gap = cellOf(*this, m_grid.gapTile());
    m_announcer->say(Spoken::newGameAtSize(m_grid, gap.row + 1, gap.column + 1));
}

void BoardWindow::stepSize(int steps)
{
    if (m_sizes.size() < 2) {
        refuse(Spoken::onlySize(m_grid));
        return;
    }
    const std::optional<Grid> next = Grid::ofColumns(m_grid.columns() + steps);
    if (!next) {
        refuse(steps > 0 ? Spoken::largestSize(m_grid) : Spoken::smallestSize(m_grid));
        return;
    }
    if (!offersSize(*next)) {
        refuse(Spoken::pictureTooSmallFor(*next));
        return;
    }
    dealAtSize(*next);
}

void BoardWindow::changeGrid(Grid grid)
{
    // The old tiles go once whatever event is being handled is over: a right click on one of them
    // may have led here.
    const bool onButton = m_command1->hasFocus();
    for (TileWidget *tile : m_tiles) {
        tile->hide();
        tile->deleteLater();
    }
    m_tiles.clear();
    m_grid = grid;
    makeTiles(m_imagesFor(grid));
    const QSize client = Placement::board(grid).pixels().size();
    setFixedSize(client);
    m_command1->setGeometry(command1Place(grid).pixels());
    setAccessibleDescription(Spoken::board(grid, m_sizes.size() > 1));
    for (TileWidget *tile : m_tiles)
        tile->show();
    if (!onButton)
        Picture(m_grid.gapTile())->setFocus(Qt::OtherFocusReason);
    emit sizeChanged(grid.columns());
}

void BoardWindow::setupCommand()
{
    m_command1 = new QPushButton(Shown::kNewGame, this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(command1Place(m_grid).pixels());
    m_command1->setFont(Look::newGameFont());
    m_command1->setAccessibleDescription(Spoken::kNewGameDescription);
    // A click leaves the keyboard on the tiles, where Space and the arrows play, not on a button
    // that Space would press again.
    m_command1->setFocusPolicy(Qt::TabFocus);
    Look::setButtonColour(m_command1, Look::kRed);
    connect(m_command1, &QPushButton::clicked, this, &BoardWindow::Command1_Click);
}

void BoardWindow::setupKeys()
{
    const auto onKey = [this](const QKeySequence &key, auto action) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, action);
    };
    // Enter starts a new game from anywhere in the window, as a dialog's default button would.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter})
        onKey(QKeySequence(key), [this] { m_command1->click(); });
    // The arrows play wherever the focus is, the button included; with Ctrl they move the focus.
    const std::pair<Qt::Key, Slide> arrows[] = {{Qt::Key_Left, Slide::Left},
                                                {Qt::Key_Right, Slide::Right},
                                                {Qt::Key_Up, Slide::Up},
                                                {Qt::Key_Down, Slide::Down}};
    for (const auto &[key, slide] : arrows) {
        onKey(QKeySequence(key), [this, slide = slide] { slideIntoGap(slide); });
        onKey(QKeySequence(QKeyCombination(Qt::ControlModifier, key)), [this, slide = slide] { focusToward(slide); });
    }
    onKey(QKeySequence(Qt::Key_V), [this] { focusTile(m_grid.gapTile()); }); // "vuota"
    onKey(QKeySequence(Qt::Key_T), [this] { sayTime(); });                   // "tempo"
    onKey(QKeySequence(Qt::Key_H), [this] { hint(); });
    onKey(QKeySequence(Qt::Key_R), [this] { solve(); }); // "risolvi"
    for (const auto key : {Qt::Key_P, Qt::Key_Pause})
        onKey(QKeySequence(key), [this] { pause(); });
    onKey(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undo(); });
    // The desktops' keys for a larger and a smaller view, and Ctrl+= for Ctrl++ without Shift.
    for (const QKeySequence &key : sizeKeys(QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)))
        onKey(key, [this] { stepSize(1); });
    for (const QKeySequence &key : sizeKeys(QKeySequence::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus)))
        onKey(key, [this] { stepSize(-1); });
    // The keyboard's context menu, on the focused tile; a board of one size has none.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)})
        onKey(key, [this] {
            if (!m_sizeMenu) {
                refuse(Spoken::onlySize(m_grid));
                return;
            }
            const QWidget *focused = focusWidget() ? focusWidget() : this;
            showSizeMenu(focused->mapToGlobal(focused->rect().center()));
        });
    // Both of the desktops' keys for redo.
    for (const QKeySequence &key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        onKey(key, [this] { redo(); });
}

void BoardWindow::setupSolve()
{
    connect(m_solver, &SolvePlayer::move, this, [this](int tile, bool atOnce) {
        Picture25_DragDrop(Picture(tile), atOnce ? Motion::Lands : Motion::Slides);
    });
    connect(m_solver, &SolvePlayer::finished, this, [this] {
        m_history.endSolve();
        m_announcer->say(Spoken::kSolveDone);
    });
    connect(m_solver, &SolvePlayer::interrupted, this, [this] {
        m_history.endSolve();
        m_announcer->say(Spoken::kSolveStopped);
    });
}

void BoardWindow::setupPause() { connect(m_pausePanel, &PausePanel::resumeAsked, this, &BoardWindow::resume); }

Tile &BoardWindow::tile(int number) { return *Picture(number); }

const Tile &BoardWindow::tile(int number) const { return *Picture(number); }

TileWidget *BoardWindow::Picture(int number) const
{
    Q_ASSERT(number >= 1 && number <= m_grid.tileCount());
    return m_tiles[number - 1];
}

void BoardWindow::Picture25_DragDrop(TileWidget *source, Motion motion)
{
    // A drop lands with no slide of its own, and no earlier slide may go on drawn over it.
    m_slide->finish();
    const QPoint from = source->pos();
    // Heard before any score: where the tile went, or that it could not go. The solve's moves go
    // unsaid, too quick to follow by ear; it says when it starts and ends.
    if (m_history.play(source->number()))
        showMove({source}, source->pos() - from, motion, m_solver->isPlaying() ? QString() : source->spokenName());
    else
        refuse(Spoken::kNotBesideGap, source);
    CheckSolved();
}

void BoardWindow::showMove(const std::vector<TileWidget *> &tiles, QPoint travelled, Motion motion, const QString &said)
{
    showMoveCount();
    if (motion == Motion::Slides)
        m_slide->start(tiles, travelled, Picture(m_grid.gapTile()));
    if (!said.isEmpty())
        m_announcer->say(said);
}

void BoardWindow::showMoveCount()
{
    const int moves = m_history.movesMade();
    setWindowTitle(Shown::boardCaption(moves));
    m_companions.counter().setMovesMade(moves);
}

void BoardWindow::refuse(const QString &said, TileWidget *tile)
{
    (tile ? tile : Picture(m_grid.gapTile()))->showRefusal();
    m_announcer->say(said);
}

void BoardWindow::slideIntoGap(Slide slide)
{
    if (const int number = tileToSlide(*this, slide))
        Picture25_DragDrop(Picture(number), Motion::Slides);
    else
        refuse(Spoken::kNothingToSlide);
}

void BoardWindow::tilePressed(TileWidget *tile)
{
    if (tile->number() == m_grid.gapTile())
        refuse(Spoken::kGapStays, tile);
    else
        Picture25_DragDrop(tile, Motion::Slides);
}

void BoardWindow::tileClicked(TileWidget *tile)
{
    if (tile->number() == m_grid.gapTile()) {
        refuse(Spoken::kGapStays, tile);
        return;
    }
    const std::vector<int> line = tilesToGap(*this, tile->number());
    if (line.empty()) {
        refuse(Spoken::kNotInGapLine, tile);
        return;
    }
    m_slide->finish();
    const QPoint from = tile->pos();
    std::vector<TileWidget *> moved;
    m_history.beginMoves();
    for (const int number : line) {
        m_history.play(number);
        moved.push_back(Picture(number));
    }
    m_history.endMoves();
    showMove(moved, tile->pos() - from, Motion::Slides, tile->spokenName());
    CheckSolved();
}

void BoardWindow::undo() { stepHistory(false); }

void BoardWindow::redo() { stepHistory(true); }

void BoardWindow::stepHistory(bool forward)
{
    const HistoryStep step = forward ? m_history.stepToRedo() : m_history.stepToUndo();
    if (step.kind == HistoryStep::Kind::None) {
        refuse(forward ? Spoken::kNothingToRedo : Spoken::kNothingToUndo);
        return;
    }
    m_slide->finish();
    std::vector<TileWidget *> tiles;
    for (const int number : step.tiles)
        tiles.push_back(Picture(number));
    const QPoint from = tiles.empty() ? QPoint() : tiles.front()->pos();
    const Grid gridBefore = m_grid;
    if (forward)
        m_history.redo();
    else
        m_history.undo();
    switch (step.kind) {
    case HistoryStep::Kind::Moves: {
        // The tile a click was on, the last of its row, names the step.
        const QString name = tiles.back()->spokenName();
        showMove(tiles, tiles.front()->pos() - from, Motion::Slides,
                 forward ? Spoken::redone(name) : Spoken::undone(name));
        CheckSolved();
        playOn();
        return;
    }
    case HistoryStep::Kind::NewGame: {
        m_hintPlan.clear();
        QString said = forward ? Spoken::kNewGameRedone : Spoken::kNewGameUndone;
        if (m_grid != gridBefore)
            said = forward ? Spoken::sizeRedone(m_grid) : Spoken::sizeUndone(m_grid);
        showMove({}, {}, Motion::Lands, said);
        return;
    }
    case HistoryStep::Kind::Solve:
        m_hintPlan.clear();
        showMove({}, {}, Motion::Lands, forward ? Spoken::kSolveRedone : Spoken::kSolveUndone);
        return;
    case HistoryStep::Kind::None: return;
    }
}

void BoardWindow::playOn()
{
    if (!isRestored(*this) && !m_history.givenUp() && !isPaused())
        setCounting(true);
}

std::optional<Plan> BoardWindow::planFromHere()
{
    std::optional<Plan> plan = planToRestore(*this, m_hintPlan);
    if (plan && !plan->empty())
        return plan;
    m_hintPlan.clear();
    refuse(plan ? Spoken::kAlreadyWhole : Spoken::kNoPlan);
    return std::nullopt;
}

void BoardWindow::hint()
{
    // The mark goes on the tile itself, not on a slide's picture of it drawn over the board.
    m_slide->finish();
    const std::optional<Plan> plan = planFromHere();
    if (!plan)
        return;
    // Followed, the rest of this plan is still good, and the next hint keeps to it.
    m_hintPlan.assign(plan->begin() + 1, plan->end());
    TileWidget *tile = Picture(plan->front());
    tile->showHint();
    tile->setFocus(Qt::ShortcutFocusReason);
    m_announcer->say(Spoken::hint(tile->spokenName()));
}

void BoardWindow::solve()
{
    const std::optional<Plan> plan = planFromHere();
    if (!plan)
        return;
    m_hintPlan.clear();
    m_history.beginSolve();
    m_announcer->say(Spoken::solveStarts(int(plan->size())));
    m_solver->start(*plan, Qt::Key_R);
}

void BoardWindow::stopSolve()
{
    m_solver->stop();
    m_history.endSolve();
}

bool BoardWindow::isSolving() const { return m_solver->isPlaying(); }

void BoardWindow::focusTile(int number)
{
    TileWidget *tile = Picture(number);
    if (tile->hasFocus()) {
        // Already there: a screen reader says nothing of a focus that does not move.
        m_announcer->say(tile->spokenName());
        return;
    }
    // A shortcut's focus change shows the keyboard's frame, as Tab does.
    tile->setFocus(Qt::ShortcutFocusReason);
}

void BoardWindow::focusToward(Slide arrow)
{
    auto *from = qobject_cast<TileWidget *>(focusWidget());
    // From the button, the keys start at the gap, the tile every move is about.
    const int number = from ? tileToward(*this, from->number(), arrow) : m_grid.gapTile();
    if (number)
        focusTile(number);
    else
        refuse(Spoken::kBoardEdge, from);
}

void BoardWindow::sayTime()
{
    const QString seconds = QString::fromStdString(numberText(m_companions.counter().secondsCounted()));
    m_announcer->say(Spoken::timeAndMoves(seconds, m_history.movesMade()));
}

void BoardWindow::showKeyboardFocus()
{
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget *focused = focusWidget())
        focused->update();
}

void BoardWindow::CheckSolved()
{
    if (!isRestored(*this))
        return;
    // The timer stops before the count is read, so the score is for the count the player sees.
    setCounting(false);
    if (m_history.givenUp())
        return;
    const double seconds = m_companions.counter().secondsCounted();
    // The last move in place before the box comes up over the whole picture.
    m_slide->finish();

    QMessageBox box(QMessageBox::NoIcon, Shown::kProgramTitle, Shown::scoreMessage(seconds), QMessageBox::Ok);
    // A screen reader says the moves with the button the box gives the keyboard to.
    box.button(QMessageBox::Ok)->setAccessibleDescription(Spoken::restoredIn(m_history.movesMade()));
    // A key already on its way, meant for the board, would close the box before it is read.
    ignoreKeysAtFirst(&box);
    // The board waits on the box, so a box lost to a minimise would leave the game stuck.
    keepOnScreen(&box, CloseRequest::Honoured, WhenRestored::TakesFocus);
    box.exec();
}

void BoardWindow::Command1_Click()
{
    stopSolve();
    m_slide->finish();
    // One step of the history: the game before can be taken back, its seconds and moves with it.
    // A running counter keeps its rhythm; after a win, a new game counts its own time.
    m_history.newGame(ShuffleTiles());
    m_hintPlan.clear();
    showMoveCount();
    if (m_command1->hasFocus())
        Picture(m_grid.gapTile())->setFocus(Qt::OtherFocusReason);
    const Cell gap = cellOf(*this, m_grid.gapTile());
    m_announcer->say(Spoken::newGame(gap.row + 1, gap.column + 1));
}

void BoardWindow::Form_Load()
{
    // Each window goes to the window manager as soon as it is shown, so that it is framed and
    // mapped while the next one is being made.
    m_companions.reference().show();
    sendToWindowSystem();
    m_companions.counter().show();
    sendToWindowSystem();
    m_referencePanel = new PausePanel(&m_companions.reference());
    connect(m_referencePanel, &PausePanel::resumeAsked, this, &BoardWindow::resume);
    // Twenty-five tiles placed while the window is hidden cost nothing to draw.
    placeTiles(*this, ShuffleTiles());
    showMoveCount();
    // The keyboard starts one Space away from a move, not on tile 1 wherever it was dealt.
    Picture(tileBesideGap(*this))->setFocus(Qt::OtherFocusReason);
}

void BoardWindow::Form_Unload() { endGame(0); }

TileCells BoardWindow::ShuffleTiles()
{
    PlainBoard deal(m_grid);
    placeTiles(deal, cellsOf(*this));
    shuffleBoard(deal, m_random, secondsSinceMidnight());
    return cellsOf(deal);
}

void BoardWindow::pause()
{
    if (isPaused())
        return;
    stopSolve();
    m_slide->finish();
    m_focusBeforePause = focusWidget();
    m_countedBeforePause = isCounting();
    setCounting(false);
    if (m_referencePanel)
        m_referencePanel->cover();
    m_pausePanel->cover();
    m_announcer->say(Spoken::paused(seconds(), m_history.movesMade()));
}

void BoardWindow::resume()
{
    if (!isPaused())
        return;
    m_pausePanel->uncover();
    if (m_referencePanel)
        m_referencePanel->uncover();
    if (m_countedBeforePause)
        setCounting(true);
    if (m_focusBeforePause)
        m_focusBeforePause->setFocus(Qt::OtherFocusReason);
    m_announcer->say(Spoken::kResumed);
}

bool BoardWindow::isPaused() const { return !m_pausePanel->isHidden(); }

double BoardWindow::seconds() const { return m_companions.counter().secondsCounted(); }

void BoardWindow::setSeconds(double seconds) { m_companions.counter().setSecondsCounted(seconds); }

bool BoardWindow::isCounting() const { return m_companions.counter().isCounting(); }

void BoardWindow::setCounting(bool counting) { m_companions.counter().setCounting(counting); }

void BoardWindow::setVisible(bool visible)
{
    // The first show loads the window while it is still hidden, so that the shuffle's moves of
    // tiles not yet on screen cost nothing to draw.
    if (visible && !m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QWidget::setVisible(visible);
}

void BoardWindow::closeEvent(QCloseEvent *event)
{
    // Closing the board ends the whole program, the companion windows and the hidden menu with it.
    event->accept();
    Form_Unload();
}

void BoardWindow::changeEvent(QEvent *event)
{
    // A board the desktop hides comes back at once (keepOnScreen), but paused: the player was
    // called away.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        pause();
    QWidget::changeEvent(event);
}
