// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged copies of a picture file, made from a seed: cut short, or with bits flipped.
#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <random>

class Mutants
{
public:
    explicit Mutants(std::uint32_t seed) : m_random(seed) {}

    // A whole number from 0 up to, not including, n.
    qsizetype below(qsizetype n) { return qsizetype(m_random() % std::uint32_t(n)); }

    // count copies cut at random after the first keep bytes (the signature), each also with ending,
    // the file's last bytes, put back after the cut.
    QList<QByteArray> cuts(const QByteArray &original, qsizetype keep, const QByteArray &ending, int count)
    {
        QList<QByteArray> made;
        for (int i = 0; i < count; ++i) {
            const QByteArray cut = original.left(keep + below(original.size() - keep));
            made << cut << cut + ending;
        }
        return made;
    }

    // count copies with one to four bits flipped at random after the first keep bytes.
    QList<QByteArray> flips(const QByteArray &original, qsizetype keep, int count)
    {
        QList<QByteArray> made;
        for (int i = 0; i < count; ++i) {
            QByteArray v = original;
            for (int flips = 1 + int(below(4)); flips > 0; --flips) {
                const qsizetype at = keep + below(v.size() - keep);
                v[at] = char(v[at] ^ (1 << below(8)));
            }
            made << v;
        }
        return made;
    }

private:
    std::mt19937 m_random;
};
