// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Mutations that know ISO media boxes, for the HEIF fuzzer: whole boxes duplicated, dropped, swapped
// or resized, and the numbers of the boxes that size a picture (ispe, clap, iovl, grid, dimg) edited,
// the shapes that hid canvases from the game's checks before. Other mutations are libFuzzer's own.
#pragma once

#include <cstddef>
#include <cstdint>

// Mutates data (size bytes, room for maxSize) in place; the new size.
std::size_t mutateBoxes(std::uint8_t *data, std::size_t size, std::size_t maxSize, unsigned seed);
