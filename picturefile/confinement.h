// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The walls a decoder process reads a picture file within: what the kernel lets it do, and how much.
#pragma once

#include <cstddef>

// Limits the kernel holds a decoder process to: its address space, its processor time.
inline constexpr long long kDecoderAddressSpace = 512ll * 1024 * 1024;
inline constexpr int kDecoderCpuSeconds = 5;
// The stack each thread of a decoder process is given.
inline constexpr std::size_t kDecoderThreadStack = 2 * 1024 * 1024;

// Confines the calling process for good, before it reads a byte of the file: no new privileges,
// every descriptor closed but the file (0) and the result (1), resource limits (address space,
// processor time, no core file, no new file), and a seccomp filter that allows only the system calls
// decoding needs, writes to the result alone; any other call kills the process. Returns false when
// the kernel refused a step: the process must then read nothing.
bool confineDecoder();
