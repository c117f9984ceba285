// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tileaccessible.h"

#include "tilewidget.h"

#include <QAccessibleWidget>

namespace {

// Exposes a tile to assistive technology through Qt's accessibility factory: offerPressAction
// registers tileInterface, which wraps a TileWidget in this class, and the press action listed
// here calls the tile's own press. Texts and actions this class does not handle itself go to
// QAccessibleWidget.
class TileAccessible : public QAccessibleWidget
{
public:
    explicit TileAccessible(TileWidget *tile)
        : QAccessibleWidget(tile, QAccessible::Graphic)
    { }

    // Worked out when asked, so that it is never a step behind the tile.
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? tile()->spokenName() : QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        return action == pressAction() ? QStringList{QStringLiteral("Space")}
                                       : QAccessibleWidget::keyBindingsForAction(action);
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            tile()->press();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // The cast holds because the constructor accepts only a TileWidget.
    TileWidget *tile() const { return static_cast<TileWidget *>(widget()); }
};

QAccessibleInterface *tileInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("TileWidget"))
        return new TileAccessible(static_cast<TileWidget *>(object));
    // Null leaves other classes to Qt's remaining factories.
    return nullptr;
}

} // namespace

void offerPressAction()
{
    // A static local is initialised once, so every tile's constructor can call this and the
    // factory is still installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(tileInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
