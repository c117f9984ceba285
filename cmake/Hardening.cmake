# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Hardened as Debian builds its own packages: position-independent, stack protector, checked string
# functions (which need optimisation), and relocations read-only once bound at start. A caller that
# sets its own (dpkg-buildflags, in the package build) keeps them, and none reaches the compiler twice.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
if(NOT CMAKE_CXX_FLAGS MATCHES "-fstack-protector")
    add_compile_options(-fstack-protector-strong)
endif()
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()
foreach(flag relro now)
    if(NOT CMAKE_EXE_LINKER_FLAGS MATCHES "-z,${flag}")
        add_link_options(-Wl,-z,${flag})
    endif()
endforeach()
