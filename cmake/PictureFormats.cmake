# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The picture formats a player's own picture may be in, one row each: the one home of what the
# decoder choice, the file dialog, the menu's spoken description, the help, the desktop entry, the
# AppStream metadata, the manual page and the fuzzers know of them. A row is
#   trevalo_picture_format(NAME DECODER MIME EXTENSIONS SIGNATURES)
# NAME as the game names it to the player; DECODER the short name that picturefile/<DECODER>decoder.h
# (declaring decode<Decoder>(int fd, RowSink &sink)), fuzz/fuzz_<DECODER>.cpp, fuzz/<DECODER>.dict,
# fuzz/regressions/<DECODER>/ and makeseeds' seeds for it go by; the MIME type; the file name
# extensions, lower case; the bytes that tell a file of the format, in hex, one or more, each at the
# file's start or after OFFSET: in OFFSET:HEX.
# Signatures as C++: {offset, bytes} for each.
function(trevalo_signatures out signatures)
    set(hexes "")
    foreach(signature IN LISTS signatures)
        set(offset 0)
        if(signature MATCHES "^([0-9]+):(.*)$")
            set(offset ${CMAKE_MATCH_1})
            set(signature ${CMAKE_MATCH_2})
        endif()
        list(APPEND hexes "{${offset}, QByteArray::fromHex(\"${signature}\")}")
    endforeach()
    list(JOIN hexes ", " hexes)
    set(${out} "${hexes}" PARENT_SCOPE)
endfunction()

set(TREVALO_FORMAT_NAMES "")
set(TREVALO_FORMAT_DECODERS "")
set(TREVALO_FORMAT_MIME_TYPES "")
set(TREVALO_FORMAT_ROWS "")
function(trevalo_picture_format name decoder mime extensions signatures)
    string(SUBSTRING ${decoder} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${decoder} 1 -1 rest)
    trevalo_signatures(hexes "${signatures}")
    set(quoted "")
    foreach(extension IN LISTS extensions)
        list(APPEND quoted "QStringLiteral(\"${extension}\")")
    endforeach()
    list(JOIN quoted ", " quoted)
    set(TREVALO_FORMAT_ROWS "${TREVALO_FORMAT_ROWS}        {QStringLiteral(\"${name}\"), {${hexes}}, {${quoted}}, QStringLiteral(\"${mime}\"), decode${first}${rest}},\n" PARENT_SCOPE)
    set(TREVALO_FORMAT_NAMES ${TREVALO_FORMAT_NAMES} ${name} PARENT_SCOPE)
    set(decoders ${TREVALO_FORMAT_DECODERS} ${decoder})
    list(REMOVE_DUPLICATES decoders)
    set(TREVALO_FORMAT_DECODERS ${decoders} PARENT_SCOPE)
    set(TREVALO_FORMAT_MIME_TYPES ${TREVALO_FORMAT_MIME_TYPES} ${mime} PARENT_SCOPE)
endfunction()

trevalo_picture_format(JPEG jpeg image/jpeg "jpg;jpeg;jpe" "FFD8")
trevalo_picture_format(PNG png image/png "png" "89504E470D0A1A0A")
trevalo_picture_format(GIF gif image/gif "gif" "474946383761;474946383961")
# A HEIF file starts with its file-type box: its length, "ftyp" and the major brand, then the
# compatible brands, any of which tells a HEIF file too (picturefile/ftypbrands). libheif reads both
# codecs; "mif1", "mif2" and "msf1" are the brands of any HEIF still or sequence. The HEIC brands:
# heic, heix, heim, heis, hevc, hevx, mif1, mif2, msf1.
trevalo_picture_format(HEIC heif image/heic "heic;heif;hif"
    "4:6674797068656963;4:6674797068656978;4:667479706865696d;4:6674797068656973;4:6674797068657663;4:6674797068657678;4:667479706d696631;4:667479706d696632;4:667479706d736631")
trevalo_picture_format(AVIF heif image/avif "avif" "4:6674797061766966;4:6674797061766973")
# "RIFF", the length, "WEBP".
trevalo_picture_format(WebP webp image/webp "webp" "8:57454250")

# Pictures the game does not read, known by their first bytes so that a refusal names them. A row is
#   trevalo_unread_format(NAME SIGNATURES)
# Most cameras' raw files are TIFF inside, and are named by their extension where it says which.
set(TREVALO_UNREAD_ROWS "")
function(trevalo_unread_format name signatures)
    trevalo_signatures(hexes "${signatures}")
    set(TREVALO_UNREAD_ROWS "${TREVALO_UNREAD_ROWS}        {QStringLiteral(\"${name}\"), {${hexes}}},\n" PARENT_SCOPE)
endfunction()
trevalo_unread_format(TIFF "49492A00;4D4D002A")
trevalo_unread_format("raw di fotocamera (CR3)" "4:6674797063727820")
trevalo_unread_format("raw di fotocamera (RAF)" "46554A4946494C4D4343442D524157")
trevalo_unread_format("raw di fotocamera (ORF)" "49495243;49495352")
trevalo_unread_format("raw di fotocamera (RW2)" "49495500")
trevalo_unread_format(PSD "38425053")
trevalo_unread_format("JPEG XL" "FF0A;0000000C4A584C200D0A870A")
trevalo_unread_format("JPEG 2000" "0000000C6A5020200D0A870A;FF4FFF51")

# The names as a list for the manual page and the metainfo: "JPEG, PNG and GIF", "JPEG, PNG o GIF".
function(trevalo_format_list out conjunction)
    set(names ${TREVALO_FORMAT_NAMES})
    list(POP_BACK names last)
    list(JOIN names ", " head)
    set(${out} "${head} ${conjunction} ${last}" PARENT_SCOPE)
endfunction()
trevalo_format_list(TREVALO_FORMATS_AND and)
trevalo_format_list(TREVALO_FORMATS_OR or)
trevalo_format_list(TREVALO_FORMATS_O o)
list(JOIN TREVALO_FORMAT_MIME_TYPES ";" TREVALO_DESKTOP_MIME_TYPES)
set(TREVALO_METAINFO_MEDIA_TYPES "")
foreach(mime IN LISTS TREVALO_FORMAT_MIME_TYPES)
    string(APPEND TREVALO_METAINFO_MEDIA_TYPES "    <mediatype>${mime}</mediatype>\n")
endforeach()
string(STRIP "${TREVALO_METAINFO_MEDIA_TYPES}" TREVALO_METAINFO_MEDIA_TYPES)
