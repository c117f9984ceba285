// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chosensize.h"

#include <QSettings>

namespace {

// ~/.config/trevalo/trevalo.conf, or under XDG_CONFIG_HOME when that is set.
const QString kSettingsName = QStringLiteral("trevalo");

const QString kColumnsKey = QStringLiteral("board/columns");

} // namespace

Grid rememberedGrid()
{
    // The file is the player's to edit: anything but a size the game offers is no choice at all.
    const QSettings settings(kSettingsName, kSettingsName);
    bool number = false;
    const int columns = settings.value(kColumnsKey).toInt(&number);
    const std::optional<Grid> grid = number ? Grid::ofColumns(columns) : std::nullopt;
    return grid.value_or(Grid::classic());
}

void rememberGrid(Grid grid)
{
    QSettings settings(kSettingsName, kSettingsName);
    settings.setValue(kColumnsKey, grid.columns());
}
