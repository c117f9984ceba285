// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "words.h"

#include "pictureformats.h"

#include "confinement.h"

#include <cerrno>
#include <csignal>

namespace {

// What exactly is wrong, when the decoder said.
QString detailOf(const DecodedPicture &decoded)
{
    switch (decoded.detail) {
    case DecodeDetail::None: break;
    case DecodeDetail::TooManyScans:
        return QStringLiteral("ha più di %1 scansioni, più di quante ne scriva qualunque programma")
                .arg(decoded.number);
    case DecodeDetail::ScanSentAgain:
        return QStringLiteral("la scansione %1 manda di nuovo coefficienti già ricevuti").arg(decoded.number);
    case DecodeDetail::ScanOutOfOrder:
        return QStringLiteral("la scansione %1 raffina coefficienti fuori ordine").arg(decoded.number);
    case DecodeDetail::ArithmeticCoding: return QStringLiteral("JPEG a codifica aritmetica");
    case DecodeDetail::ColourNotInPalette: return QStringLiteral("un pixel usa un colore che la tavolozza non ha");
    case DecodeDetail::TooManyFrames: return QStringLiteral("l'animazione ha più di %1 fotogrammi").arg(decoded.number);
    case DecodeDetail::TooManyFramePixels:
        return QStringLiteral("i fotogrammi dell'animazione hanno in tutto più di %1 milioni di pixel")
                .arg(decoded.number / 1'000'000);
    case DecodeDetail::SideTooLong:
        return QStringLiteral("un lato di %1 pixel, più di quanti il gioco ne legga su un lato").arg(decoded.number);
    case DecodeDetail::DecoderMemory:
        return QStringLiteral("per leggerla servirebbero %1 MiB di memoria, più di %2")
                .arg(decoded.number)
                .arg(kDecoderMemoryCap >> 20);
    case DecodeDetail::TooManyTiles: return QStringLiteral("la sua griglia ha più di %1 riquadri").arg(decoded.number);
    case DecodeDetail::TooManyItems: return QStringLiteral("il file ha più di %1 elementi").arg(decoded.number);
    case DecodeDetail::TooManyDrawnPixels:
        return QStringLiteral("le immagini di cui è composta hanno in tutto più di %1 milioni di pixel")
                .arg(decoded.number / 1'000'000);
    case DecodeDetail::ReadTooFar:
        return QStringLiteral(
                       "letti %1 MiB, più di quanti ne occupi un'immagine come questa, l'immagine non è ancora finita")
                .arg(decoded.number);
    case DecodeDetail::SequenceOnly: return QStringLiteral("contiene solo una sequenza di immagini");
    case DecodeDetail::HeifFeature:
        return QStringLiteral("usa una funzione HEIF non supportata: %1").arg(decoded.format);
    case DecodeDetail::CodedLarger:
        return QStringLiteral("un'immagine vi è codificata più grande di quanto il file dichiara");
    case DecodeDetail::TooMuchWork:
        return QStringLiteral("le sue scansioni ripassano più di %1 milioni di blocchi, troppo lavoro per leggerla")
                .arg(decoded.number / 1'000'000);
    }
    return {};
}

QString tooSmall(const DecodedPicture &decoded)
{
    return QStringLiteral("l'immagine è troppo piccola (%1 x %2 pixel; ne servono almeno %3 per lato)")
            .arg(decoded.size.width())
            .arg(decoded.size.height())
            .arg(decoded.number);
}

// A decoder process that ended without a picture: what ended it.
QString readUnsafely(int signal)
{
    QString why;
    // SIGXCPU comes at the soft processor-time limit and SIGKILL at the hard one; zero, which is
    // no signal at all, is told as time run out too.
    if (signal == 0 || signal == SIGXCPU || signal == SIGKILL)
        why = QStringLiteral("la lettura ha passato i %1 secondi concessi").arg(kDecoderCpuSeconds);
    else if (signal == SIGSYS)
        why = QStringLiteral("il lettore ha tentato un'operazione che non gli è permessa");
    else
        why = QStringLiteral("il lettore si è interrotto");
    return QStringLiteral("il file non si è potuto leggere in sicurezza: %1").arg(why);
}

QString decodeProblem(const DecodedPicture &decoded)
{
    const QString detail = detailOf(decoded);
    switch (decoded.problem) {
    case DecodeProblem::None: break;
    case DecodeProblem::NotAPicture: return QStringLiteral("il file non contiene un'immagine riconoscibile");
    case DecodeProblem::TooLarge:
        if (!detail.isEmpty())
            return QStringLiteral("l'immagine è troppo grande: %1").arg(detail);
        return QStringLiteral("l'immagine è troppo grande (%1 x %2 pixel)")
                .arg(decoded.size.width())
                .arg(decoded.size.height());
    case DecodeProblem::Truncated: return QStringLiteral("l'immagine è incompleta: il file è troncato o danneggiato");
    case DecodeProblem::Damaged:
        if (!detail.isEmpty())
            return QStringLiteral("il file è danneggiato: %1").arg(detail);
        break;
    case DecodeProblem::Unreadable: return QStringLiteral("il file non si può leggere");
    case DecodeProblem::TooSmall: return tooSmall(decoded);
    case DecodeProblem::Stopped: return QStringLiteral("la lettura è stata interrotta");
    case DecodeProblem::Unsupported:
        // A HEIF file is a format the game reads; what it holds is not.
        if (decoded.detail == DecodeDetail::SequenceOnly || decoded.detail == DecodeDetail::HeifFeature)
            return detail;
        return QStringLiteral("formato non supportato: %1; il gioco legge immagini %2")
                .arg(detail.isEmpty() ? decoded.format : detail, Shown::listOf(formatNames(), QStringLiteral("e")));
    }
    return QStringLiteral("il file è danneggiato");
}

} // namespace

namespace Shown {

QString listOf(const QStringList &names, const QString &conjunction)
{
    // Joining gives an empty string for no names and the bare name for one. Both must leave here:
    // below, an empty list has no last name, and a single name would get a conjunction with
    // nothing before it.
    if (names.size() < 2)
        return names.join(QString());
    // With JPEG, PNG and GIF, the first two join as "JPEG, PNG", then the conjunction and GIF
    // follow, with no comma before the conjunction.
    return names.first(names.size() - 1).join(QStringLiteral(", ")) + QLatin1Char(' ') + conjunction + QLatin1Char(' ')
            + names.last();
}

QString pictureProblem(const PictureProblem &problem)
{
    using Kind = PictureProblem::Kind;
    switch (problem.kind) {
    case Kind::None: return {};
    case Kind::Missing: return QStringLiteral("il file non esiste");
    case Kind::Folder: return QStringLiteral("è una cartella, non un file");
    case Kind::NotRegular: return QStringLiteral("non è un file normale");
    case Kind::Empty: return QStringLiteral("il file è vuoto");
    case Kind::CannotRead: return QStringLiteral("il file non si può leggere (%1)").arg(systemError(problem.error));
    case Kind::Decode: return decodeProblem(problem.decoded);
    case Kind::TooSmall: return tooSmall(problem.decoded);
    case Kind::ReadUnsafely: return readUnsafely(problem.error);
    }
    return {};
}

QString systemError(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("permesso negato");
    case ELOOP: return QStringLiteral("troppi collegamenti simbolici, forse in un giro chiuso");
    case ENAMETOOLONG: return QStringLiteral("il nome è troppo lungo");
    case EIO: return QStringLiteral("errore di lettura del disco");
    case EMFILE:
    case ENFILE: return QStringLiteral("troppi file aperti");
    case ENOMEM: return QStringLiteral("memoria esaurita");
    case EOVERFLOW:
    case EFBIG: return QStringLiteral("il file è troppo grande");
    case ENXIO:
    case ENODEV: return QStringLiteral("il dispositivo non c'è");
    // An error not listed keeps its number, so that it can still be looked up.
    default: return QStringLiteral("errore di sistema %1").arg(error);
    }
}

QString pictureError(const QString &path, const QString &reason)
{
    // Both values go in with one call, which does not search inserted text for markers. With two
    // chained calls, a path such as foto%2.png would have the reason written into it. The full
    // stop is added here, so reasons come without one.
    return QStringLiteral("Impossibile caricare l'immagine \"%1\": %2.").arg(path, reason);
}

QStringList pictureFilters()
{
    // Both cases: a camera writes IMG_0001.JPG, and the dialog matches names as they are written.
    QStringList lower;
    QStringList upper;
    for (const PictureFormat &format : pictureFormats())
        for (const QString &extension : format.extensions) {
            // The extensions are stored without their dot and go in here as the format spells
            // them; just the second list changes their case.
            lower << QStringLiteral("*.") + extension;
            upper << QStringLiteral("*.") + extension.toUpper();
        }
    // Qt reads the patterns between the parentheses, separated by spaces, as in "*.png *.jpg *.PNG
    // *.JPG". A name in mixed case, such as Foto.Jpg, may match none of them, and the second
    // filter still shows it.
    return {QStringLiteral("Immagini %1 (%2)")
                    .arg(listOf(formatNames(), QStringLiteral("e")), (lower + upper).join(' ')),
            QStringLiteral("Tutti i file (*)")};
}

} // namespace Shown

QString Spoken::menu()
{
    // The list ends with "o" because one picture of any of these formats is opened; the filters
    // and the unsupported-format message use "e".
    return QStringLiteral("Scegli l'immagine da ricomporre; Ctrl+O apre una tua immagine %1")
            .arg(Shown::listOf(formatNames(), QStringLiteral("o")));
}

QString Terminal::description(const QString &pictureFileA, const QString &pictureFileB)
{
    return QStringLiteral("Trevalo, a picture puzzle: put a picture cut into %1 tiles back together.\n"
                          "Started without arguments, it opens its menu; the pictures are %2 and\n"
                          "%3 in the folder that holds the game. Given a picture file of your own\n"
                          "(%4), it starts straight on a board cut from it.")
            .arg(Grid::classic().tileCount())
            .arg(pictureFileA, pictureFileB, Shown::listOf(formatNames(), QStringLiteral("or")));
}

QString Terminal::waylandLack(WaylandLack lack)
{
    // These are clauses for the middle of a sentence, used by xServerSilent and noDisplay, so a
    // new one needs no full stop.
    switch (lack) {
    case WaylandLack::None: break;
    case WaylandLack::NotSet: return QStringLiteral("WAYLAND_DISPLAY is not set");
    case WaylandLack::NotInstalled:
        return QStringLiteral("Qt's Wayland support is not installed (Debian package qt6-wayland)");
    case WaylandLack::NoCompositor: return QStringLiteral("no Wayland compositor listens at WAYLAND_DISPLAY");
    }
    return {};
}

QString Terminal::xServerSilent(const QString &display, WaylandLack wayland)
{
    // The Wayland clause brings its own ", and ", so with None the text runs straight from "does
    // not answer" to the semicolon.
    return QStringLiteral("cannot open a window: the X server at DISPLAY=%1 does not answer%2; start the game from "
                          "a desktop session, or set DISPLAY to a running X server")
            .arg(display, wayland == WaylandLack::None ? QString() : QStringLiteral(", and ") + waylandLack(wayland));
}

QString Terminal::waylandFailed(const QString &waylandDisplay)
{
    return QStringLiteral("cannot open a window on the Wayland compositor at WAYLAND_DISPLAY=%1; start the game "
                          "from a desktop session")
            .arg(waylandDisplay);
}

QString Terminal::noDisplay(WaylandLack wayland)
{
    // NotSet is told apart because then both variables are missing, and one sentence covers the
    // two.
    if (wayland == WaylandLack::NotSet)
        return QStringLiteral("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); start "
                              "the game from a desktop session");
    // The clause needs a real lack, since None would leave nothing after "and". Just NotInstalled
    // has a remedy on the same desktop, so it alone advises installing.
    return QStringLiteral("this desktop has no X server, and %1; %2")
            .arg(waylandLack(wayland),
                 wayland == WaylandLack::NotInstalled ? QStringLiteral("install it, or start the game on an X desktop")
                                                      : QStringLiteral("start the game from a desktop session"));
}
