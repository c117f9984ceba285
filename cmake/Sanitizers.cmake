# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The builds that check rather than ship.

# For tests only: every read out of bounds, leak and undefined operation stops the run.
option(TREVALO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(TREVALO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz targets, for scripts/fuzz: clang's libFuzzer, with AddressSanitizer and
# UndefinedBehaviorSanitizer, or with source-based coverage to count the lines the corpus reaches.
# Only the decoders and the targets are instrumented (fuzz/CMakeLists.txt).
option(TREVALO_FUZZ "Build the libFuzzer targets in fuzz/ (with clang)" OFF)
option(TREVALO_FUZZ_COVERAGE "With TREVALO_FUZZ: count line coverage instead of checking with the sanitizers" OFF)
# There the decoders are compiled with flags the rest is not, which clang's precompiled headers
# refuse; the fuzz builds are few and small enough to parse Qt's headers in every file.
if(TREVALO_FUZZ)
    set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
endif()
