# SPDX-FileCopyrightText: 2026 The Trevalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The picture formats a player's own picture may be in, one row each: the one home of what the
# decoder choice, the file dialog, the menu's spoken description, the help, the desktop entry, the
# AppStream metadata, the manual page and the fuzzers know of them. A row is
#   trevalo_picture_format(NAME DECODER MIME EXTENSIONS SIGNATURES)
# NAME as the game names it to the player; DECODER the short name that picturefile/<DECODER>decoder.h
# (declaring decode<Decoder>(int fd, RowSink &sink)), fuzz/fuzz_<DECODER>.cpp, fuzz/<DECODER>.dict,
# fuzz/regressions/<DECODER>/ and makeseeds' seeds for it go by; the MIME type; the file name
# extensions, lower case; the bytes a file of the format starts with, in hex, one or more.
set(TREVALO_FORMAT_NAMES "")
set(TREVALO_FORMAT_DECODERS "")
set(TREVALO_FORMAT_MIME_TYPES "")
set(TREVALO_FORMAT_ROWS "")
function(trevalo_picture_format name decoder mime extensions signatures)
    string(SUBSTRING ${decoder} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${decoder} 1 -1 rest)
    set(hexes "")
    foreach(signature IN LISTS signatures)
        list(APPEND hexes "QByteArray::fromHex(\"${signature}\")")
    endforeach()
    list(JOIN hexes ", " hexes)
    set(quoted "")
    foreach(extension IN LISTS extensions)
        list(APPEND quoted "QStringLiteral(\"${extension}\")")
    endforeach()
    list(JOIN quoted ", " quoted)
    set(TREVALO_FORMAT_ROWS "${TREVALO_FORMAT_ROWS}        {QStringLiteral(\"${name}\"), {${hexes}}, {${quoted}}, QStringLiteral(\"${mime}\"), decode${first}${rest}},\n" PARENT_SCOPE)
    set(TREVALO_FORMAT_NAMES ${TREVALO_FORMAT_NAMES} ${name} PARENT_SCOPE)
    set(TREVALO_FORMAT_DECODERS ${TREVALO_FORMAT_DECODERS} ${decoder} PARENT_SCOPE)
    set(TREVALO_FORMAT_MIME_TYPES ${TREVALO_FORMAT_MIME_TYPES} ${mime} PARENT_SCOPE)
endfunction()

trevalo_picture_format(JPEG jpeg image/jpeg "jpg;jpeg;jpe" "FFD8")
trevalo_picture_format(PNG png image/png "png" "89504E470D0A1A0A")
trevalo_picture_format(GIF gif image/gif "gif" "474946383761;474946383961")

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
