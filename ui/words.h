// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every word the game shows or says, in Italian, each written once: what a player reads (Shown) and
// what a screen reader says (Spoken). The layers below give facts (a cell, a score, a problem), and
// these are their words.
#pragma once

#include "cells.h"
#include "numbertext.h"
#include "picturefile.h"
#include "score.h"

#include <QString>
#include <QStringList>

// A count with its noun, the singular for one alone: "1 mossa", "0 mosse", "12 mosse".
inline QString counted(double count, const QString &one, const QString &many)
{
    return QStringLiteral("%1 %2").arg(QString::fromStdString(numberText(count)), count == 1 ? one : many);
}
inline QString moves(int count) { return counted(count, QStringLiteral("mossa"), QStringLiteral("mosse")); }
inline QString seconds(double count) { return counted(count, QStringLiteral("secondo"), QStringLiteral("secondi")); }

namespace Shown {
inline const QString kCaption = QStringLiteral("Trevalo");      // the captioned windows
inline const QString kProgramTitle = QStringLiteral("trevalo"); // the message boxes, and the program's name
inline const QString kNewGame = QStringLiteral("NUOVA PARTITA");
inline const QString kExit = QStringLiteral("ESCI");
// A size in the board's menu, its digit the key that picks it.
inline QString sizeChoice(Grid grid) { return QStringLiteral("&%1 per %1").arg(grid.columns()); }
// The board window's caption: the program's name first, then this game's moves, always in sight.
inline QString boardCaption(int movesMade) { return kCaption + QStringLiteral(" — ") + moves(movesMade); }
// The panel over a paused game.
inline const QString kPaused = QStringLiteral("Pausa");
inline const QString kResumeHow = QStringLiteral("Un tasto o un clic riprende il gioco");

// names as the words of a list: "JPEG, PNG e GIF" with "e", "JPEG, PNG o GIF" with "o".
QString listOf(const QStringList &names, const QString &conjunction);

// Why a picture file cannot be played: "il file non esiste", "l'immagine è troppo grande (30000 x
// 30000 pixel)".
QString pictureProblem(const PictureProblem &problem);
// What a system call's error number means: "permesso negato".
QString systemError(int error);
// "Impossibile caricare l'immagine "<path>": <reason>."
QString pictureError(const QString &path, const QString &reason);

// The small window shown while the picture the game was started with is read.
inline QString readingPicture(const QString &fileName)
{
    return QStringLiteral("Lettura di %1 in corso…").arg(fileName);
}

// The file dialog of Ctrl+O: its title, and its name filters for the formats the game reads.
inline const QString kOpenPicture = QStringLiteral("Apri una tua immagine");
// The kind of a folder in the file dialog's list, which Qt's translation leaves English.
inline const QString kFolder = QStringLiteral("Cartella");
QStringList pictureFilters();

// "Complimenti! Hai realizzato <score> punti", for a game that took seconds.
inline QString scoreMessage(double seconds)
{
    return QStringLiteral("Complimenti! Hai realizzato %1 punti")
            .arg(QString::fromStdString(numberText(scoreForSeconds(seconds))));
}
} // namespace Shown

namespace Spoken {
// The menu's description, which names the formats Ctrl+O opens.
QString menu();
inline const QString kPictureA = QStringLiteral("Immagine A, il lago tra i monti");
inline const QString kPictureB = QStringLiteral("Immagine B, il fondale marino");
inline const QString kOpensBoard = QStringLiteral("Apre il tabellone con questa immagine");
// A grid's size as it is said and shown: "4 per 4".
inline QString size(Grid grid) { return QStringLiteral("%1 per %1").arg(grid.columns()); }
// The board's description: its size, its keys, and for a board that offers other sizes, how to change.
inline QString board(Grid grid, bool otherSizes)
{
    QString keys = QStringLiteral("Tabellone %1: le frecce spostano una tessera nella casella vuota, "
                                  "Spazio sposta la tessera scelta, Invio inizia una nuova partita; "
                                  "V porta alla casella vuota, Ctrl e le frecce portano da una tessera "
                                  "all'altra, T dice il tempo e le mosse; H suggerisce la prossima "
                                  "mossa, Ctrl+Z annulla l'ultima, Ctrl+Y la ripete, R risolve il "
                                  "gioco, P lo mette in pausa; un clic su una tessera nella riga o "
                                  "nella colonna della casella vuota la fa scorrere fin lì")
                           .arg(size(grid));
    if (otherSizes)
        keys += QStringLiteral("; Ctrl+più e Ctrl+meno, o il tasto Menu, cambiano la dimensione con una nuova "
                               "partita");
    return keys;
}
// The name of a board cut from the player's own picture, which says the picture's file name.
inline QString ownBoard(const QString &fileName)
{
    return QStringLiteral("Tabellone: la tua immagine, %1").arg(fileName);
}
inline const QString kTileDescription = QStringLiteral("Spazio la sposta nella casella vuota, se le sta accanto");
inline const QString kGapTileDescription = QStringLiteral("La casella vuota: le frecce vi spostano le tessere accanto");
inline const QString kNewGameDescription = QStringLiteral("Mescola le tessere e riporta il contatore a zero");
inline const QString kExitDescription = QStringLiteral("Chiude il gioco");
inline const QString kCounter = QStringLiteral("Contatore dei secondi");
inline const QString kCounterDescription = QStringLiteral("I secondi della partita in corso");
inline const QString kReference = QStringLiteral("Immagine di riferimento");
inline const QString kReferenceDescription = QStringLiteral("L'immagine intera da ricomporre");

// A tile: its number, where it stands now (rows and columns counted from 1, as a player counts them),
// and whether that is its home: "Tessera 7, riga 2, colonna 3, fuori posto"; the gap tile is
// "Tessera vuota, ...".
inline QString tileName(Grid grid, int number, Cell cell, bool home)
{
    const QString who =
            number == grid.gapTile() ? QStringLiteral("Tessera vuota") : QStringLiteral("Tessera %1").arg(number);
    return QStringLiteral("%1, riga %2, colonna %3, %4")
            .arg(who)
            .arg(cell.row + 1)
            .arg(cell.column + 1)
            .arg(home ? QStringLiteral("al suo posto") : QStringLiteral("fuori posto"));
}

inline QString secondsCounted(const QString &count) { return QStringLiteral("Secondi trascorsi: %1").arg(count); }
// The moves of the game so far: the counter's tooltip, and said after the seconds by T.
inline QString movesMade(int moves) { return QStringLiteral("Mosse: %1").arg(moves); }
inline QString timeAndMoves(const QString &seconds, int moves)
{
    return secondsCounted(seconds) + QStringLiteral(", ") + movesMade(moves).toLower();
}

// Said as the board is played, each a short line; a move says the moved tile's own name, which
// tells where it now stands.
inline const QString kNotBesideGap = QStringLiteral("Non si sposta: non sta accanto alla casella vuota");
inline const QString kNotInGapLine =
        QStringLiteral("Non si sposta: non sta nella riga né nella colonna della casella vuota");
inline const QString kNothingToSlide = QStringLiteral("Nessuna tessera da quel lato della casella vuota");
inline const QString kGapStays = QStringLiteral("La casella vuota non si sposta da sola");
inline const QString kBoardEdge = QStringLiteral("Bordo del tabellone");
// The hint names the tile to move next; undo and redo the tile they move, as it now stands.
inline QString hint(const QString &tileName) { return QStringLiteral("Suggerimento: %1").arg(tileName); }
inline QString undone(const QString &tileName) { return QStringLiteral("Mossa annullata: %1").arg(tileName); }
inline QString redone(const QString &tileName) { return QStringLiteral("Mossa ripetuta: %1").arg(tileName); }
inline const QString kNothingToUndo = QStringLiteral("Nessuna mossa da annullare");
inline const QString kNothingToRedo = QStringLiteral("Nessuna mossa da ripetere");
inline const QString kAlreadyWhole = QStringLiteral("L'immagine è già ricomposta");
inline const QString kNoPlan = QStringLiteral("Nessuna serie di mosse ricompone questa immagine");
inline QString solveStarts(int movesPlanned)
{
    return QStringLiteral("Il gioco si risolve da sé in %1; R lo completa subito, un altro tasto lo ferma")
            .arg(moves(movesPlanned));
}
inline const QString kSolveStopped = QStringLiteral("Soluzione fermata");
inline const QString kSolveDone = QStringLiteral("Immagine ricomposta dalla soluzione");
// Steps of the history bigger than a move, taken back or made again.
inline const QString kNewGameUndone = QStringLiteral("Nuova partita annullata: riprende la partita di prima");
inline const QString kNewGameRedone = QStringLiteral("Nuova partita ripetuta");
inline const QString kSolveUndone = QStringLiteral("Soluzione annullata");
inline const QString kSolveRedone = QStringLiteral("Soluzione ripetuta");
// Said with the score, which the box shows as the game has always shown it.
inline QString restoredIn(int movesMade) { return QStringLiteral("Immagine ricomposta in %1").arg(moves(movesMade)); }
inline QString paused(double secondsCounted, int movesMade)
{
    return QStringLiteral("Gioco in pausa a %1 e %2; un tasto o un clic lo riprende")
            .arg(seconds(secondsCounted), moves(movesMade));
}
inline const QString kResumed = QStringLiteral("Gioco ripreso");
inline QString newGame(int row, int column)
{
    return QStringLiteral("Nuova partita, la casella vuota è in riga %1, colonna %2").arg(row).arg(column);
}
// A new game at another size, and one taken back or made again.
inline QString newGameAtSize(Grid grid, int row, int column)
{
    return QStringLiteral("Nuova partita %1, la casella vuota è in riga %2, colonna %3")
            .arg(size(grid))
            .arg(row)
            .arg(column);
}
inline QString sizeUndone(Grid grid)
{
    return QStringLiteral("Nuova partita annullata: riprende la partita di prima, %1").arg(size(grid));
}
inline QString sizeRedone(Grid grid) { return QStringLiteral("Nuova partita ripetuta, %1").arg(size(grid)); }
inline const QString kSizeMenu = QStringLiteral("Dimensione del tabellone");
// Why Ctrl++ or Ctrl+- deals nothing.
inline QString onlySize(Grid grid) { return QStringLiteral("Questo tabellone è solo %1").arg(size(grid)); }
inline QString largestSize(Grid grid)
{
    return QStringLiteral("Il tabellone è già %1, la dimensione più grande").arg(size(grid));
}
inline QString smallestSize(Grid grid)
{
    return QStringLiteral("Il tabellone è già %1, la dimensione più piccola").arg(size(grid));
}
// The picture has too few pixels for a larger grid.
inline QString pictureTooSmallFor(Grid grid)
{
    return QStringLiteral("L'immagine è troppo piccola per %1").arg(size(grid));
}
} // namespace Spoken

// What the program writes to a terminal: standard error, and the help on standard output. In English,
// as command-line programs of the desktop write.
namespace Terminal {
inline const char kUsage[] = "usage: trevalo [-h | --help] [-v | --version] [--size N] [PICTURE]\n";
// The help's description, which names the two board pictures' files.
QString description(const QString &pictureFileA, const QString &pictureFileB);
inline const QString kPictureArgument = QStringLiteral("a picture of your own to play");
inline QString tooManyPictures(const QStringList &pictures)
{
    return QStringLiteral("takes one picture file at most: '%1'").arg(pictures.join(QStringLiteral("' '")));
}
inline const QString kNothingToDo = QStringLiteral("nothing to do with these arguments");
inline const QString kSizeOption = QStringLiteral(
        "cut your picture into N x N tiles, N from 3 to 8; without it, the size chosen last (at first 5)");
inline QString sizeRefused(const QString &given)
{
    return QStringLiteral("--size takes a number of tiles a side from 3 to 8, not '%1'").arg(given);
}
inline const QString kServiceTakesNoSize =
        QStringLiteral("--dbus-service takes no size: the board's menu or Ctrl++ and Ctrl+- choose it");
inline const QString kServiceOption = QStringLiteral(
        "started by the session bus for the desktop: show nothing until it asks for the menu or a picture");
inline const QString kServiceTakesNoPicture =
        QStringLiteral("--dbus-service takes no picture: the desktop hands it over through the session bus");
inline const QString kReadingAnotherPicture =
        QStringLiteral("il gioco sta leggendo un'altra immagine, il cui tabellone è in arrivo");
inline const QString kGameInProgress =
        QStringLiteral("una partita è in corso su questo schermo; il suo tabellone viene portato in primo piano");

// Why the game has no window to open: what each platform lacks, and what the player can do.
enum class WaylandLack { None, NotSet, NotInstalled, NoCompositor };
QString waylandLack(WaylandLack lack);
QString xServerSilent(const QString &display, WaylandLack wayland);
QString waylandFailed(const QString &waylandDisplay);
QString noDisplay(WaylandLack wayland);
} // namespace Terminal
