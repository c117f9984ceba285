// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A HEIF picture may be a grid of tiles, each a picture of its own, as a phone's photo is: 48 tiles of
// 512 x 512 for 12 megapixels; or an overlay of pictures on a canvas. libheif 1.15 lays them on a
// canvas of the size the derived picture's own header gives, whatever the picture's size says: a file
// of 2 KB claiming a picture of 36 x 36 made it fill a canvas of 770 megapixels, for 12 s and 4.5 GB.
// It decodes every picture a derived one names, once each time it is named, and each coded picture at
// the size its codec's headers give. All of these are read here first, from the file's boxes, so that
// such a file is refused before libheif starts.
#pragma once

#include "decoderresult.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The most tiles a grid may have: a 100-megapixel photo in tiles of 512 x 512 has 400.
inline constexpr int kHeifMaxTiles = 1024;
// The most boxes a HEIF file may hold at its top level: a writer puts down a handful (ftyp, meta,
// mdat, perhaps free), and every one of millions of empty boxes is work for libheif and this check.
inline constexpr int kHeifMostTopLevelBoxes = 1024;

// The most items a HEIF file may hold: a 100-megapixel grid's tiles, and room for its thumbnails, depth
// and gain maps, and metadata.
inline constexpr int kHeifMostItems = 2048;
// The most pixels the pictures a derived picture draws on may hold in all: its canvas, and as much
// again as the tiles at its right and bottom edges overhang.
inline constexpr std::int64_t kHeifMostDrawnPixels = kPictureMaxPixels + kPictureMaxPixels / 4;
// The largest picture of one tile the game decodes itself, held whole as it is: 40 megapixels, 120 MiB
// of samples at two bytes each; a larger one is libheif's, within its bound on memory.
inline constexpr std::int64_t kHeifMostTilePixels = 40'000'000;

// How much larger than its declared size a coded picture may be: an HEVC encoder codes whole blocks
// of up to 64 pixels and crops them, and AV1 codes the size itself.
inline constexpr std::int64_t kHeifCodedSlack = 64;

enum class HeifGridCheck {
    Fine,               // nothing found that libheif should not be given
    TooMany,            // a grid of more tiles than kHeifMaxTiles
    TooManyItems,       // more items than kHeifMostItems
    TooManyDrawnPixels, // a derived picture drawn from more than kHeifMostDrawnPixels
    CodedLarger,        // a coded picture larger than its declared size by more than kHeifCodedSlack
    SequenceOnly,       // an image sequence (a movie box) and no still picture (no meta box)
    UnsupportedItem,    // a primary picture, or one a derived picture is drawn from, of a kind of item the game
                        // cannot build: unbuiltType
    Damaged,            // a derived picture whose sources are not the pictures it names or have no size, boxes
                        // that do not hold together, two meta boxes or two of a box meta holds once, or more
                        // than kHeifMostTopLevelBoxes
};

// A picture the game decodes itself, tile by tile, rather than have libheif decode it whole: an HEVC
// or AV1 picture, or a grid of such tiles, as phones save their photos, with nothing libheif would
// have to add (no alpha, no clean-aperture crop). Its tiles left to right, top to bottom.
struct HeifTiles
{
    enum class Codec { Hevc, Av1 };
    Codec codec = Codec::Hevc;
    int columns = 0;
    int rows = 0;
    int tileWidth = 0; // as each tile declares it
    int tileHeight = 0;
    int width = 0; // the picture's, which the tiles at its right and bottom may overhang
    int height = 0;
    struct Extent
    {
        std::uint64_t offset;
        std::uint64_t length;
    };
    std::vector<Extent> tiles;
    std::vector<std::uint8_t> config; // the hvcC or av1C box's body, the same for every tile
    int orientation = 1;              // Exif's, from the rotation and mirror
    // The colour box's nclx numbers (ITU-T H.273), or libheif's defaults when there is none.
    int primaries = 1;
    int transfer = 13;
    int matrix = 6;
    bool fullRange = true;
    bool colourBox = false; // whether these come from an nclx box, or are the defaults
};

struct HeifGrids
{
    HeifGridCheck check = HeifGridCheck::Fine;
    // The largest canvas a grid or overlay asks for, in pixels, and its sides: what libheif will set aside.
    std::int64_t width = 0;
    std::int64_t height = 0;
    // With UnsupportedItem: the item type the game cannot build, as the file names it.
    std::string unbuiltType;
    // When the file's primary item is a thumbnail: the item of the picture it is a thumbnail of, which
    // is the picture; else 0.
    std::uint32_t thumbnailOf = 0;
    // The picture, when the game can decode it tile by tile.
    std::optional<HeifTiles> tiles;
};

// Checks every item of the HEIF file read from fd (which stays open; nothing else is read).
HeifGrids checkHeifGrids(int fd);
