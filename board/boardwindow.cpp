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
#include "geometry.h"
#include "keeponscreen.h"
#include "look.h"
#include "numbertext.h"
#include "placement.h"
#include "shuffle.h"
#include "solvedcheck.h"
#include "solveplayer.h"
#include "tileslide.h"
#include "tilewidget.h"
#include "windowsystem.h"
#include "words.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTime>

namespace {

float secondsSinceMidnight() { return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f; }

// Across the window, 5 twips below the grid: its lowest 5 twips lie past the window's edge.
constexpr TwipsRect kCommand1{0, kGridSide + 5, kGridSide, 375};

} // namespace

BoardWindow::BoardWindow(const TileImages &images, Companions &companions, RandomSource &random, QWidget *parent)
    : QWidget(parent)
    , m_companions(companions)
    , m_random(random)
    , m_command1(nullptr)
    , m_announcer(new Announcer(this))
    , m_slide(new TileSlide(this))
    , m_solver(new SolvePlayer(this))
    , m_history(*this)
{
    setAccessibleRole(this, QAccessible::Window);
    setWindowTitle(Shown::kCaption);
    setWindowIcon(Look::programIcon());
    setFixedFrame(this, TitleBar::WithCaption, Placement::kBoard);
    setAccessibleDescription(Spoken::kBoard);

    QWidget *previous = nullptr;
    for (int n = 1; n <= kTileCount; ++n) {
        auto *tile = new TileWidget(n, images(n, devicePixelRatioF()), this);
        QPalette palette = tile->palette();
        palette.setColor(QPalette::Window, tileBackground(n));
        tile->setPalette(palette);
        m_tiles[n - 1] = tile;
        if (previous)
            setTabOrder(previous, tile);
        previous = tile;
        connect(tile, &TileWidget::pressed, this, &BoardWindow::tilePressed);
    }
    connect(Picture(kGapTile), &TileWidget::DragDrop, this, [this](TileWidget *source) { Picture25_DragDrop(source); });
    setupCommand();
    setTabOrder(previous, m_command1);
    setupKeys();
    setupSolve();
    keepOnScreen(this, CloseRequest::Honoured, WhenRestored::TakesFocus);
}

void BoardWindow::setupCommand()
{
    m_command1 = new QPushButton(Shown::kNewGame, this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(kCommand1.pixels());
    m_command1->setFont(Look::newGameFont());
    m_command1->setAccessibleDescription(Spoken::kNewGameDescription);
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
    onKey(QKeySequence(Qt::Key_V), [this] { focusTile(kGapTile); }); // "vuota"
    onKey(QKeySequence(Qt::Key_T), [this] { sayTime(); });           // "tempo"
    onKey(QKeySequence(Qt::Key_H), [this] { hint(); });
    onKey(QKeySequence(Qt::Key_R), [this] { solve(); }); // "risolvi"
    onKey(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undo(); });
    // Both of the desktops' keys for redo.
    for (const QKeySequence &key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        onKey(key, [this] { redo(); });
}

void BoardWindow::setupSolve()
{
    connect(m_solver, &SolvePlayer::move, this,
            [this](int tile) { Picture25_DragDrop(Picture(tile), Motion::Slides); });
    connect(m_solver, &SolvePlayer::finished, this, [this] { m_announcer->say(Spoken::kSolveDone); });
    connect(m_solver, &SolvePlayer::interrupted, this, [this] { m_announcer->say(Spoken::kSolveStopped); });
}

Tile &BoardWindow::tile(int number) { return *Picture(number); }

const Tile &BoardWindow::tile(int number) const { return *Picture(number); }

TileWidget *BoardWindow::Picture(int number) const
{
    Q_ASSERT(number >= 1 && number <= kTileCount);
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
        showMove(source, from, motion, m_solver->isPlaying() ? QString() : source->spokenName());
    else
        m_announcer->say(Spoken::kNotBesideGap);
    CheckSolved();
}

void BoardWindow::showMove(TileWidget *tile, QPoint from, Motion motion, const QString &said)
{
    m_companions.counter().setMovesMade(m_history.movesMade());
    if (motion == Motion::Slides)
        m_slide->start(tile, from, Picture(kGapTile));
    if (!said.isEmpty())
        m_announcer->say(said);
}

void BoardWindow::slideIntoGap(Slide slide)
{
    if (const int number = tileToSlide(*this, slide))
        Picture25_DragDrop(Picture(number), Motion::Slides);
    else
        m_announcer->say(Spoken::kNothingToSlide);
}

void BoardWindow::tilePressed(TileWidget *tile)
{
    if (tile->number() == kGapTile)
        m_announcer->say(Spoken::kGapStays);
    else
        Picture25_DragDrop(tile, Motion::Slides);
}

void BoardWindow::undo() { stepHistory(false); }

void BoardWindow::redo() { stepHistory(true); }

void BoardWindow::stepHistory(bool forward)
{
    const int number = forward ? m_history.tileToRedo() : m_history.tileToUndo();
    if (!number) {
        m_announcer->say(forward ? Spoken::kNothingToRedo : Spoken::kNothingToUndo);
        return;
    }
    TileWidget *tile = Picture(number);
    const QPoint from = tile->pos();
    if (forward)
        m_history.redo();
    else
        m_history.undo();
    showMove(tile, from, Motion::Slides,
             forward ? Spoken::redone(tile->spokenName()) : Spoken::undone(tile->spokenName()));
    CheckSolved();
}

std::optional<Plan> BoardWindow::planFromHere()
{
    std::optional<Plan> plan = planToRestore(*this, m_hintPlan);
    if (plan && !plan->empty())
        return plan;
    m_hintPlan.clear();
    m_announcer->say(plan ? Spoken::kAlreadyWhole : Spoken::kNoPlan);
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
    m_givenUp = true;
    m_companions.counter().Timer1().stop();
    m_announcer->say(Spoken::solveStarts(int(plan->size())));
    m_solver->start(*plan);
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
    const int number = from ? tileToward(*this, from->number(), arrow) : kGapTile;
    if (number)
        focusTile(number);
    else
        m_announcer->say(Spoken::kBoardEdge);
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
    Form3 &counter = m_companions.counter();
    // The timer stops before the count is read, so the score is for the count the player sees.
    counter.Timer1().stop();
    if (m_givenUp)
        return;
    const double seconds = counter.secondsCounted();
    // The last move in place before the box comes up over the whole picture.
    m_slide->finish();

    QMessageBox box(QMessageBox::NoIcon, Shown::kProgramTitle, Shown::scoreMessage(seconds), QMessageBox::Ok);
    // The board waits on the box, so a box lost to a minimise would leave the game stuck.
    keepOnScreen(&box, CloseRequest::Honoured, WhenRestored::TakesFocus);
    box.exec();
}

void BoardWindow::Command1_Click()
{
    m_solver->stop();
    m_slide->finish();
    ShuffleTiles();
    m_history.clear();
    m_hintPlan.clear();
    m_givenUp = false;
    Form3 &counter = m_companions.counter();
    counter.setSecondsCounted(0);
    counter.setMovesMade(0);
    // After a win the counter stands stopped; a new game counts its own time. A running counter
    // keeps its rhythm.
    if (!counter.Timer1().isActive())
        counter.Timer1().start();
    const Cell gap = cellOf(tile(kGapTile));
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
    ShuffleTiles();
    // The keyboard starts one Space away from a move, not on tile 1 wherever it was dealt.
    Picture(tileBesideGap(*this))->setFocus(Qt::OtherFocusReason);
}

void BoardWindow::Form_Unload() { endGame(0); }

void BoardWindow::ShuffleTiles()
{
    // Two hundred exchanges move tiles eight hundred times in a moment: the board is drawn once,
    // after the last, rather than marked and shifted at each.
    setUpdatesEnabled(false);
    shuffleBoard(*this, m_random, secondsSinceMidnight());
    setUpdatesEnabled(true);
}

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
