// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "heifboxes.h"

#include "filestream.h"

std::uint64_t BoxReader::number(int bytes)
{
    if (bytes == 0)
        return 0;
    if (!m_ok || left() < std::size_t(bytes)) {
        m_ok = false;
        return 0;
    }
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | m_data[m_position++];
    return value;
}

std::string BoxReader::type()
{
    std::string type(4, ' ');
    for (char &c : type)
        c = char(number(1));
    return type;
}

void BoxReader::skip(std::size_t bytes)
{
    if (left() < bytes)
        m_ok = false;
    else
        m_position += bytes;
}

std::uint64_t BitReader::bits(int count)
{
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
        if (m_at >= m_bits) {
            m_ok = false;
            return 0;
        }
        value = value << 1 | ((m_data[m_at / 8] >> (7 - m_at % 8)) & 1);
        ++m_at;
    }
    return value;
}

std::uint64_t BitReader::expGolomb()
{
    // Leading zeros, a one, then as many bits again; 32 zeros is past any field a header holds.
    int zeros = 0;
    while (bits(1) == 0) {
        if (!m_ok || ++zeros == 32) {
            m_ok = false;
            return 0;
        }
    }
    return (std::uint64_t(1) << zeros) - 1 + bits(zeros);
}

void BitReader::skip(std::size_t count)
{
    if (m_bits - m_at < count) {
        m_ok = false;
        m_at = m_bits;
    } else {
        m_at += count;
    }
}

std::optional<std::vector<Box>> boxesIn(const std::uint8_t *data, std::size_t size)
{
    std::vector<Box> boxes;
    BoxReader reader(data, size);
    while (reader.left() > 0) {
        const std::size_t start = reader.position();
        std::uint64_t length = reader.number(4);
        const std::string type = reader.type();
        if (length == 1)
            length = reader.number(8);
        else if (length == 0)
            length = size - start;
        const std::size_t header = reader.position() - start;
        if (!reader.ok() || length < header || length > size - start)
            return std::nullopt;
        boxes.push_back({type, data + reader.position(), std::size_t(length - header)});
        reader.skip(std::size_t(length - header));
    }
    return boxes;
}

const Box *firstBox(const std::vector<Box> &boxes, const std::string &type)
{
    for (const Box &box : boxes)
        if (box.type == type)
            return &box;
    return nullptr;
}

bool readExactly(int fd, std::uint64_t offset, std::uint8_t *out, std::size_t size)
{
    return readAt(fd, out, size, off_t(offset)) == ssize_t(size);
}
