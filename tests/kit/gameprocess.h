// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real game as a process on a real X display: a folder that holds a copy of it, and the running
// game's windows as the window manager sees them.
#pragma once

#include "boardpictures.h"
#include "buildinfo.h"
#include "xdo.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// A folder holding a copy of the game, as a player's install would: its decoder program and its
// picture files lie beside it.
class GameFolder
{
public:
    GameFolder()
    {
        QFile::copy(QStringLiteral(TREVALO_EXECUTABLE), program());
        QFile::setPermissions(program(), QFile::permissions(program()) | QFile::ExeOwner);
        const QString decoder = m_dir.filePath(QString::fromLatin1(kDecoderProgram));
        QFile::copy(QStringLiteral(TREVALO_DECODER_EXECUTABLE), decoder);
        QFile::setPermissions(decoder, QFile::permissions(decoder) | QFile::ExeOwner);
    }
    QString path() const { return m_dir.path(); }
    QString program() const { return m_dir.filePath(QStringLiteral("trevalo")); }
    bool addSample(const QString &name) const
    {
        return QFile::copy(QStringLiteral(TREVALO_SAMPLES "/") + name, m_dir.filePath(name));
    }
    bool write(const QString &name, const QByteArray &content) const
    {
        QFile file(m_dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

private:
    QTemporaryDir m_dir;
};

class Game
{
public:
    explicit Game(const GameFolder &folder, const QStringList &arguments = {},
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
        : Game(folder.program(), arguments, environment)
    { }
    explicit Game(const QString &program, const QStringList &arguments = {},
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        m_process.setProgram(program);
        m_process.setProcessEnvironment(environment);
        m_process.setArguments(arguments);
        m_process.start();
    }
    ~Game()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    qint64 pid() const { return m_process.processId(); }
    QProcess &process() { return m_process; }

    QStringList windows() const { return xdo::visibleWindows(pid()); }
    // The visible window whose client area is the given rectangle, or an empty id.
    QString windowAt(const QRect &client) const
    {
        for (const QString &w : windows())
            if (xdo::clientRect(w) == client)
                return w;
        return {};
    }
    // The message box, titled after the program, or an empty id while there is none.
    QString messageBox() const
    {
        for (const QString &w : windows())
            if (xdo::windowName(w) == QLatin1String("trevalo"))
                return w;
        return {};
    }
    QString menu() const
    {
        for (const QString &w : windows())
            if (xdo::clientRect(w).size() == QSize(353, 217))
                return w;
        return {};
    }
    // Waits for the menu to show, and returns it (an empty id if it never did).
    QString waitForMenu(int timeout = 10000) const
    {
        QElapsedTimer clock;
        clock.start();
        QString found;
        while ((found = menu()).isEmpty() && clock.elapsed() < timeout)
            QTest::qWait(50);
        return found;
    }
    // Clicks a point of the menu, given from its client area's corner.
    void clickMenu(QPoint at) const { xdo::click(xdo::clientRect(menu()).topLeft() + at); }
    // Clicks the thumbnail of a picture with the real mouse: B on the left, A on the right.
    void clickThumbnail(BoardPicture picture) const
    {
        clickMenu(picture == BoardPicture::B ? QPoint(88, 88) : QPoint(264, 88));
    }
    // Waits for the menu and chooses a board from it; false if the menu never showed.
    bool chooseBoard(BoardPicture picture) const
    {
        if (waitForMenu().isEmpty())
            return false;
        clickThumbnail(picture);
        return true;
    }
    // Plays keys on the board window with the real keyboard, as a player restoring it would, and waits
    // for the score box: its id, or empty if none came.
    QString playToTheScore(const QString &board, const QStringList &keys) const
    {
        if (!keys.isEmpty())
            xdo::xdotool(QStringList{"windowactivate", "--sync", board, "key", "--delay", "20"} + keys);
        QElapsedTimer clock;
        clock.start();
        QString box;
        while ((box = messageBox()).isEmpty() && clock.elapsed() < 10000)
            QTest::qWait(50);
        return box;
    }
    // Return on the score box, once it takes keys: it ignores them for its first half second, so
    // that a key meant for the board cannot dismiss it unread.
    void dismissScore(const QString &box) const
    {
        QTest::qWait(600);
        xdo::xdotool({"windowactivate", "--sync", box, "key", "--clearmodifiers", "Return"});
    }
    bool finished(int timeout = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (m_process.state() != QProcess::NotRunning && clock.elapsed() < timeout)
            QTest::qWait(50);
        return m_process.state() == QProcess::NotRunning;
    }

private:
    QProcess m_process;
};
