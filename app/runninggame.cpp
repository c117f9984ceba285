// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "runninggame.h"

#include "buildinfo.h"
#include "picturefile.h"
#include "words.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QUrl>

#include <climits>

namespace {

const QString kInterface = QStringLiteral("org.freedesktop.Application");
// A second start waits this long for the game's answer; a game that gives none plays on alone.
constexpr int kAnswerTimeoutMs = 5000;

QString appId() { return QString::fromLatin1(kTrevaloAppId); }

// The object path desktops derive from the id, where they call the game: io.github.x.Y is /io/github/x/Y.
QString objectPath() { return QLatin1Char('/') + appId().replace(QLatin1Char('.'), QLatin1Char('/')); }

// The two answers to Open that are not a yes are errors of the game's own: the caller learns why,
// and a desktop that asked shows the board that came forward.
QString gameInProgressError() { return appId() + QStringLiteral(".Error.GameInProgress"); }
QString readingError() { return appId() + QStringLiteral(".Error.ReadingAnotherPicture"); }
// A path that names no picture file: nothing there, a folder, a pipe or a device, an empty file.
QString notAFileError() { return appId() + QStringLiteral(".Error.NotAPictureFile"); }

// The longest URI that can name a path the system opens: every byte of the longest path
// percent-encoded, behind "file://localhost". Anything longer is refused before it is parsed.
constexpr qsizetype kLongestFileUri = 3 * PATH_MAX + qsizetype(sizeof("file://localhost"));

// What a start passes on for the running game to take the focus with, as desktops do: the token a
// Wayland compositor gave it. (An X startup id would be of no use: Qt takes one only as it starts.)
QVariantMap platformData()
{
    QVariantMap data;
    if (const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN"); !token.isEmpty())
        data.insert(QStringLiteral("activation-token"), QString::fromUtf8(token));
    return data;
}

// Qt's Wayland windows take an activation token from the environment when they next ask for the focus.
void takeActivationToken(const QVariantMap &data)
{
    const QString token = data.value(QStringLiteral("activation-token")).toString();
    if (!token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
}

// Calls a method of the game holding the id, never starting one for the call.
QDBusMessage callGame(const QString &method, const QVariantList &arguments)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return {};
    QDBusMessage call = QDBusMessage::createMethodCall(appId(), objectPath(), kInterface, method);
    call.setArguments(arguments);
    call.setAutoStartService(false);
    return bus.call(call, QDBus::Block, kAnswerTimeoutMs);
}

} // namespace

// org.freedesktop.Application on the game's object path.
class ApplicationAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationAdaptor(RunningGame *game)
        : QDBusAbstractAdaptor(game)
        , m_game(game)
    { }

public slots:
    void Activate(const QVariantMap &platformData) { m_game->activate(platformData); }

    // The game plays one picture at a time: the first of the files, if several come.
    void Open(const QStringList &uris, const QVariantMap &platformData, const QDBusMessage &message)
    {
        const QByteArray path = uris.isEmpty() ? QByteArray() : localPath(uris.constFirst());
        if (path.isEmpty()) {
            refuse(message, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                   QStringLiteral("Trevalo opens one local picture file"));
            return;
        }
        std::optional<Grid> size;
        if (!sizeAsked(platformData, size)) {
            refuse(message, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                   QStringLiteral("%1 is a number of tiles a side, from 3 to 8").arg(QLatin1String(kSizeKey)));
            return;
        }
        // Answered at once, rather than with a yes for a board that a message box would then refuse.
        if (const PictureProblem problem = checkPictureFile(path)) {
            refuse(message, notAFileError(), Shown::pictureProblem(problem));
            return;
        }
        switch (m_game->open(path, size, platformData)) {
        case RunningGame::PictureAnswer::Opened:
        case RunningGame::PictureAnswer::NoGame: break;
        case RunningGame::PictureAnswer::Busy: refuse(message, gameInProgressError(), Terminal::kGameInProgress); break;
        case RunningGame::PictureAnswer::Reading:
            refuse(message, readingError(), Terminal::kReadingAnotherPicture);
            break;
        }
    }

    // The game has no actions to offer.
    void ActivateAction(const QString &name, [[maybe_unused]] const QVariantList &parameter,
                        [[maybe_unused]] const QVariantMap &platformData, const QDBusMessage &message)
    {
        refuse(message, QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
               QStringLiteral("Trevalo has no action %1").arg(name));
    }

private:
    static void refuse(const QDBusMessage &message, const QString &name, const QString &text)
    {
        message.setDelayedReply(true);
        QDBusConnection::sessionBus().send(message.createErrorReply(name, text));
    }

    RunningGame *m_game;
};

RunningGame::RunningGame() { new ApplicationAdaptor(this); }

RunningGame::~RunningGame()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (m_registered)
        bus.unregisterService(appId());
    if (m_objectRegistered)
        bus.unregisterObject(objectPath());
}

bool RunningGame::claim()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (m_registered || !bus.isConnected())
        return true;
    // The object answers from the moment the name is ours, so it is there first (on a connection
    // that owns no name, nobody calls it).
    if (!m_objectRegistered && !(m_objectRegistered = bus.registerObject(objectPath(), this)))
        return true;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
            appId(), QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_registered = true;
        return true;
    }
    // Another game holds the id. A bus that would not say is no reason to keep the player from a game.
    return !reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceNotRegistered;
}

RunningGame::PictureAnswer RunningGame::askToOpen(const QByteArray &absolutePath, std::optional<Grid> size)
{
    QVariantMap data = platformData();
    if (size)
        data.insert(QLatin1String(kSizeKey), size->columns());
    const QDBusMessage reply = callGame(QStringLiteral("Open"), {QStringList{fileUri(absolutePath)}, data});
    if (reply.type() == QDBusMessage::ReplyMessage)
        return PictureAnswer::Opened;
    if (reply.errorName() == gameInProgressError())
        return PictureAnswer::Busy;
    if (reply.errorName() == readingError())
        return PictureAnswer::Reading;
    return PictureAnswer::NoGame;
}

bool RunningGame::askToShow()
{
    return callGame(QStringLiteral("Activate"), {platformData()}).type() == QDBusMessage::ReplyMessage;
}

void RunningGame::activate(const QVariantMap &platformData)
{
    takeActivationToken(platformData);
    emit showRequested();
}

RunningGame::PictureAnswer RunningGame::open(const QByteArray &path, std::optional<Grid> size,
                                             const QVariantMap &platformData)
{
    takeActivationToken(platformData);
    return m_pictureHandler ? m_pictureHandler(path, size) : PictureAnswer::Busy;
}

bool sizeAsked(const QVariantMap &platformData, std::optional<Grid> &size)
{
    size.reset();
    const auto given = platformData.constFind(QLatin1String(kSizeKey));
    if (given == platformData.constEnd())
        return true;
    // A number of any integer type the caller's binding chose, never a text or a fraction.
    const QMetaType type = given->metaType();
    const bool integer = type == QMetaType::fromType<int>() || type == QMetaType::fromType<uint>()
            || type == QMetaType::fromType<qlonglong>() || type == QMetaType::fromType<qulonglong>()
            || type == QMetaType::fromType<short>() || type == QMetaType::fromType<ushort>()
            || type == QMetaType::fromType<uchar>();
    if (!integer)
        return false;
    const qlonglong columns = given->toLongLong();
    if (columns < Grid::kFewestColumns || columns > Grid::kMostColumns)
        return false;
    size = Grid::ofColumns(int(columns));
    return true;
}

QString fileUri(const QByteArray &absolutePath)
{
    return QStringLiteral("file://") + QString::fromLatin1(absolutePath.toPercentEncoding("/"));
}

QByteArray localPath(const QString &uri)
{
    if (uri.size() > kLongestFileUri)
        return {};
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile() || !(url.host().isEmpty() || url.host() == QLatin1String("localhost")))
        return {};
    // The path's own bytes, percent-decoded: QUrl's decoded path would turn bytes that are not UTF-8
    // into replacement characters.
    const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return path.startsWith('/') && !path.contains('\0') && path.size() < PATH_MAX ? path : QByteArray();
}

#include "runninggame.moc"
