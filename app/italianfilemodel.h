// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialog's list in Italian whatever the desktop's language: Qt's file model writes sizes and
// dates in the system's locale, which is C when LANG is unset, and calls a folder "Folder" in every
// language.
#pragma once

#include <QIdentityProxyModel>

class ItalianFileModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The size, kind and date columns, as the game's Italian locale writes them; the rest as Qt's
    // file model gives it.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
