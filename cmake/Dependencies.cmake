# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the game builds on, all of it from Debian's packages (scripts/setup names each).
find_package(Qt6 6.2 REQUIRED COMPONENTS Core Gui Widgets)
if(BUILD_TESTING)
    find_package(Qt6 6.2 REQUIRED COMPONENTS Test)
endif()
# Window manager hints Qt has no API for are written through xcb.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET GLOBAL xcb)
# Picture files are decoded by libraries that report every fault they meet.
find_package(JPEG REQUIRED)
find_package(GIF 5 REQUIRED)
find_package(PNG 1.6 REQUIRED)
# A photo's Exif block says which way up it was taken.
pkg_check_modules(EXIF REQUIRED IMPORTED_TARGET GLOBAL libexif)
