// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "hevclibrary.h"

#include <dlfcn.h>
#include <mutex>

namespace {

// The libraries of the major versions the game was built against.
#define TREVALO_NAME_OF(library, major) "lib" library ".so." AV_STRINGIFY(major)
constexpr const char kAvcodec[] = TREVALO_NAME_OF("avcodec", LIBAVCODEC_VERSION_MAJOR);
constexpr const char kAvutil[] = TREVALO_NAME_OF("avutil", LIBAVUTIL_VERSION_MAJOR);
#undef TREVALO_NAME_OF

std::mutex loading;
bool tried = false;
bool ended = false;
HevcLibrary library{};
const HevcLibrary *loaded = nullptr;

template <typename Function>
bool find(void *handle, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

// libavcodec's messages would go to standard error, which a decoder process has closed.
void silent(void *, int, const char *, va_list) { }

const HevcLibrary *load()
{
    // Kept loaded for the life of the process: its decoders may be in use on other threads.
    void *avcodec = dlopen(kAvcodec, RTLD_NOW | RTLD_LOCAL);
    void *avutil = avcodec ? dlopen(kAvutil, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!avutil)
        return nullptr;
    const AVCodec *(*findDecoder)(AVCodecID) = nullptr;
    void (*setLogger)(void (*)(void *, int, const char *, va_list)) = nullptr;
    if (!find(avcodec, "avcodec_find_decoder", findDecoder) || !find(avutil, "av_log_set_callback", setLogger)
        || !find(avcodec, "avcodec_alloc_context3", library.allocContext)
        || !find(avcodec, "avcodec_open2", library.open) || !find(avcodec, "avcodec_free_context", library.freeContext)
        || !find(avcodec, "avcodec_default_get_buffer2", library.defaultBuffer)
        || !find(avcodec, "av_packet_alloc", library.allocPacket)
        || !find(avcodec, "av_packet_free", library.freePacket)
        || !find(avcodec, "avcodec_send_packet", library.sendPacket)
        || !find(avcodec, "avcodec_receive_frame", library.receiveFrame)
        || !find(avutil, "av_frame_alloc", library.allocFrame) || !find(avutil, "av_frame_free", library.freeFrame)
        || !find(avutil, "av_mallocz", library.mallocZeroed)
        || !find(avutil, "av_pix_fmt_desc_get", library.pixelFormat))
        return nullptr;
    library.decoder = findDecoder(AV_CODEC_ID_HEVC);
    if (!library.decoder)
        return nullptr;
    setLogger(silent);
    return &library;
}

} // namespace

bool loadHevcLibrary()
{
    const std::lock_guard lock(loading);
    if (!tried && !ended) {
        tried = true;
        loaded = load();
    }
    return loaded != nullptr;
}

void endLibraryLoading()
{
    const std::lock_guard lock(loading);
    ended = true;
}

const HevcLibrary *hevcLibrary()
{
    loadHevcLibrary();
    return loaded;
}
