// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ISO media boxes as HEIF files hold them, read by the game's own checks before libheif sees the file:
// big-endian numbers and bits, each read against its end, and the boxes inside a span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Big-endian numbers from a span of bytes, each read checked against its end: past it, every read
// gives 0 and ok() is false.
class BoxReader
{
public:
    BoxReader(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    { }
    bool ok() const { return m_ok; }
    std::size_t position() const { return m_position; }
    std::size_t left() const { return m_ok ? m_size - m_position : 0; }
    std::uint64_t number(int bytes);
    std::string type();
    void skip(std::size_t bytes);
    const std::uint8_t *here() const { return m_data + m_position; }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
    bool m_ok = true;
};

// Bits, most significant first, as the codecs' headers pack their fields: fixed-width fields and
// Exp-Golomb codes; past the end, every read gives 0 and ok() is false.
class BitReader
{
public:
    BitReader(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_bits(size * 8)
    { }
    bool ok() const { return m_ok; }
    std::uint64_t bits(int count);
    std::uint64_t expGolomb();
    void skip(std::size_t count);

private:
    const std::uint8_t *m_data;
    std::size_t m_bits;
    std::size_t m_at = 0;
    bool m_ok = true;
};

struct Box
{
    std::string type;
    const std::uint8_t *body;
    std::size_t size;
};

// The boxes inside a span, each with its body; nullopt when one overruns the span.
std::optional<std::vector<Box>> boxesIn(const std::uint8_t *data, std::size_t size);

// The first box of the type among boxes, or null.
const Box *firstBox(const std::vector<Box> &boxes, const std::string &type);

// Reads exactly size bytes of fd at offset.
bool readExactly(int fd, std::uint64_t offset, std::uint8_t *out, std::size_t size);
