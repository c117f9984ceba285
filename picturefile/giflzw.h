// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A GIF frame's compressed pixels, decoded strictly: the LZW codes must give exactly the frame's
// pixels, no code may be one the table does not hold yet, and nothing may follow the end code.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class GifLzw
{
public:
    // Told each finished row of colour indexes with its number in the stored order; false stops the
    // decoding as damaged.
    using RowDone = std::function<bool(const std::vector<std::uint8_t> &row, int n)>;

    enum class Outcome { Whole, Truncated, Damaged };

    // minimumCodeSize is the byte that starts the frame's data: 2 to 8.
    GifLzw(int minimumCodeSize, int width, int height, RowDone rowDone);

    // Decodes the bytes of one data sub-block; false once the data is known to be damaged.
    bool feed(const std::uint8_t *data, int size);
    // After the last sub-block: whether the data gave every pixel of the frame and stopped there.
    Outcome finish() const;

private:
    bool decode(int code);
    bool putString(int code);
    bool put(std::uint8_t index);
    void resetTable();

    static constexpr int kMaxCodes = 4096; // codes are at most 12 bits

    int m_minimumCodeSize;
    int m_clear;
    int m_end;
    int m_codeSize = 0;
    int m_next = 0;
    int m_previous = -1;
    std::uint32_t m_bits = 0;
    int m_bitCount = 0;
    bool m_ended = false;
    bool m_damaged = false;

    std::vector<std::uint16_t> m_prefix;
    std::vector<std::uint8_t> m_suffix;
    std::vector<std::uint8_t> m_first;   // the first index of each code's string
    std::vector<std::uint16_t> m_length; // the length of each code's string
    std::vector<std::uint8_t> m_string;  // a code's string, spelt out

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_row;
    int m_column = 0;
    int m_rowsDone = 0;
    RowDone m_rowDone;
};
