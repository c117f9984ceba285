# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt's headers are most of what one of our files costs to compile, and each file would parse them
# again. The ones our code includes most are precompiled twice: for the code that uses Qt GUI by
# trevalo_picturefile, the lowest layer that does, and for the code that uses Qt Widgets by
# trevalo_ui. Every other target reads one of the two: trevalo_qt_headers(target owner).
set(TREVALO_QT_GUI_HEADERS <QByteArray> <QDir> <QFile> <QImage> <QPainter> <QString>)
set(TREVALO_QT_WIDGETS_HEADERS ${TREVALO_QT_GUI_HEADERS}
    <QAccessible> <QApplication> <QLabel> <QMessageBox> <QPushButton> <QTimer> <QWidget>)

function(trevalo_qt_headers target owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
    # A program declares its QObjects in its .cpp files, whose moc output they include, so AUTOMOC's
    # own file is empty; loading the headers would take it a second for nothing.
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        get_target_property(folder ${target} BINARY_DIR)
        set_source_files_properties(${folder}/${target}_autogen/mocs_compilation.cpp
                                    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
endfunction()
