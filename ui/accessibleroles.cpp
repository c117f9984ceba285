// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibleroles.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Gives a widget a chosen accessible role: setAccessibleRole stores it as a dynamic property, and
// the factory it registers with Qt reads it back when an interface is wanted.
const char kRole[] = "trevaloAccessibleRole";

QAccessibleInterface *widgetWithRole(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(kRole);
    // Null leaves widgets without the property to Qt's other factories.
    return role.isValid() ? new QAccessibleWidget(widget, QAccessible::Role(role.toInt())) : nullptr;
}

} // namespace

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(widgetWithRole);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kRole, int(role));
}
