// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// libavcodec's HEVC decoder, loaded only when a HEIF file is read: it decodes a phone's tiles in
// about 0.6 of libde265's time, but it and the libraries it needs take some 20 ms to load, which no
// JPEG or PNG should wait for. A decoder process loads it before it is confined, when the file
// starts as a HEIF file does; elsewhere it is loaded at its first use.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/pixdesc.h>
}

#include <cstdarg>

// The few functions of libavcodec and libavutil the tile decoder calls.
struct HevcLibrary
{
    const AVCodec *decoder;
    AVCodecContext *(*allocContext)(const AVCodec *);
    int (*open)(AVCodecContext *, const AVCodec *, AVDictionary **);
    void (*freeContext)(AVCodecContext **);
    int (*defaultBuffer)(AVCodecContext *, AVFrame *, int);
    AVPacket *(*allocPacket)();
    void (*freePacket)(AVPacket **);
    int (*sendPacket)(AVCodecContext *, const AVPacket *);
    int (*receiveFrame)(AVCodecContext *, AVFrame *);
    AVFrame *(*allocFrame)();
    void (*freeFrame)(AVFrame **);
    void *(*mallocZeroed)(size_t);
    const AVPixFmtDescriptor *(*pixelFormat)(AVPixelFormat);
};

// Loads the library now, unless it is loaded already or loading is over; false when it is not there.
bool loadHevcLibrary();

// From now on no library is loaded: a confined process may open no file.
void endLibraryLoading();

// The library, loaded at this first use where loading is still allowed; nullptr when it is not there.
const HevcLibrary *hevcLibrary();
