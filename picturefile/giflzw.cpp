// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "giflzw.h"

#include <algorithm>

GifLzw::GifLzw(int minimumCodeSize, int width, int height, RowDone rowDone)
    : m_minimumCodeSize(minimumCodeSize)
    , m_clear(1 << std::clamp(minimumCodeSize, 2, 8))
    , m_end(m_clear + 1)
    , m_prefix(kMaxCodes)
    , m_suffix(kMaxCodes)
    , m_first(kMaxCodes)
    , m_length(kMaxCodes)
    , m_string(kMaxCodes)
    , m_width(width)
    , m_height(height)
    , m_row(std::size_t(width))
    , m_rowDone(std::move(rowDone))
{
    // The format allows 2 to 8; a one-bit picture still starts at 2.
    if (minimumCodeSize < 2 || minimumCodeSize > 8) {
        m_damaged = true;
        return;
    }
    for (int code = 0; code < m_clear; ++code) {
        m_suffix[std::size_t(code)] = m_first[std::size_t(code)] = std::uint8_t(code);
        m_length[std::size_t(code)] = 1;
    }
    resetTable();
}

void GifLzw::resetTable()
{
    m_codeSize = m_minimumCodeSize + 1;
    m_next = m_end + 1;
    m_previous = -1;
}

bool GifLzw::feed(const std::uint8_t *data, int size)
{
    for (int i = 0; i < size && !m_damaged; ++i) {
        // Whatever follows the end code is data the frame has no room for.
        if (m_ended) {
            m_damaged = true;
            break;
        }
        m_bits |= std::uint32_t(data[i]) << m_bitCount;
        m_bitCount += 8;
        while (m_bitCount >= m_codeSize && !m_ended && !m_damaged) {
            const int code = int(m_bits & ((1u << m_codeSize) - 1));
            m_bits >>= m_codeSize;
            m_bitCount -= m_codeSize;
            m_damaged = !decode(code);
        }
    }
    return !m_damaged;
}

GifLzw::Outcome GifLzw::finish() const
{
    if (m_damaged)
        return Outcome::Damaged;
    // A writer may leave out the end code once the last pixel is given; the rest of the last byte is padding.
    return m_rowsDone == m_height ? Outcome::Whole : Outcome::Truncated;
}

bool GifLzw::decode(int code)
{
    if (code == m_clear) {
        resetTable();
        return true;
    }
    if (code == m_end) {
        m_ended = true;
        return true;
    }
    if (m_previous < 0) {
        // After a clear code only a single colour index can come: the table holds nothing else.
        if (code >= m_clear)
            return false;
        m_previous = code;
        return putString(code);
    }
    // A code is either in the table already or the very next one, which is the previous string
    // and its own first index; anything higher was never defined.
    if (code > m_next || (code == m_next && m_next >= kMaxCodes))
        return false;
    const int firstOfNew = code < m_next ? m_first[std::size_t(code)] : m_first[std::size_t(m_previous)];
    if (m_next < kMaxCodes) {
        const auto next = std::size_t(m_next);
        m_prefix[next] = std::uint16_t(m_previous);
        m_suffix[next] = std::uint8_t(firstOfNew);
        m_first[next] = m_first[std::size_t(m_previous)];
        m_length[next] = std::uint16_t(m_length[std::size_t(m_previous)] + 1);
        ++m_next;
        // The table is full at 4096 codes; the code size stays at 12 until a clear code.
        if (m_next == (1 << m_codeSize) && m_codeSize < 12)
            ++m_codeSize;
    }
    m_previous = code;
    return putString(code);
}

bool GifLzw::putString(int code)
{
    const int length = m_length[std::size_t(code)];
    for (int i = length - 1, c = code; i >= 0; --i) {
        m_string[std::size_t(i)] = m_suffix[std::size_t(c)];
        c = m_prefix[std::size_t(c)];
    }
    for (int i = 0; i < length; ++i)
        if (!put(m_string[std::size_t(i)]))
            return false;
    return true;
}

bool GifLzw::put(std::uint8_t index)
{
    // More pixels than the frame holds: the frame's size or its data is wrong.
    if (m_rowsDone == m_height)
        return false;
    m_row[std::size_t(m_column)] = index;
    if (++m_column < m_width)
        return true;
    m_column = 0;
    return m_rowDone(m_row, m_rowsDone++);
}
