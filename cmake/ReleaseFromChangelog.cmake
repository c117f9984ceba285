# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The release's version and date have one home, the first entry of debian/changelog, read here as the
# package's own tools read it: TREVALO_RELEASE_VERSION and TREVALO_RELEASE_DATE (YYYY-MM-DD) for the
# program, the AppStream release, the manual page and the installed changelog.
set(changelog ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog)
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${changelog} -S Version
                OUTPUT_VARIABLE TREVALO_RELEASE_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${changelog} -S Timestamp
                OUTPUT_VARIABLE release_timestamp OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u -d @${release_timestamp} +%Y-%m-%d
                OUTPUT_VARIABLE TREVALO_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
