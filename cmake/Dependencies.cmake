# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the game builds on, all of it from Debian's packages (scripts/setup names each).
# The session bus, for one game a session (org.freedesktop.Application).
find_package(Qt6 6.2 REQUIRED COMPONENTS Core DBus Gui Widgets)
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
# A phone's HEIC and AVIF photos through libheif (HEVC by libde265, AV1 by dav1d, in Debian's build);
# WebP through libwebp, its animations through its demuxer.
pkg_check_modules(HEIF REQUIRED IMPORTED_TARGET GLOBAL libheif)
# A phone's HEVC and AV1 tiles decoded by the game itself, a row of tiles at a time: HEVC by
# libavcodec, whose headers alone are built against (it is loaded when a HEIF file is read), AV1 by
# dav1d, the decoder libheif uses.
pkg_check_modules(AVCODEC REQUIRED IMPORTED_TARGET GLOBAL libavcodec libavutil)
pkg_check_modules(DAV1D REQUIRED IMPORTED_TARGET GLOBAL dav1d)
# The decoder process's system-call filter.
pkg_check_modules(SECCOMP REQUIRED IMPORTED_TARGET GLOBAL libseccomp)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET GLOBAL libwebp libwebpdemux)
if(BUILD_TESTING)
    # The tests make their own WebP files, animations and Exif chunks among them.
    pkg_check_modules(WEBPMUX REQUIRED IMPORTED_TARGET GLOBAL libwebpmux)
endif()
