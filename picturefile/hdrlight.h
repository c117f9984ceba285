// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Samples of more than eight bits brought to the eight of the screen: an SDR picture's rounded once,
// at the end; an HDR picture's (PQ or HLG light, as phones save it) turned to light, its highlights
// rolled off into the SDR range and its colours brought from wide primaries to sRGB's.
#pragma once

#include <cstdint>
#include <vector>

// What the samples code, as a picture's nclx colour box says it.
struct SampleLight
{
    enum class Transfer { Sdr, Pq, Hlg };
    enum class Primaries { Srgb, Bt2020, DisplayP3 };
    Transfer transfer = Transfer::Sdr;
    Primaries primaries = Primaries::Srgb;
    int bits = 8; // of each sample, in its 16-bit word
};

// The transfers and primaries of an nclx box's numbers (ITU-T H.273): anything the game does not
// know is read as SDR in sRGB's primaries, as it always was.
SampleLight sampleLightOf(int transfer, int primaries, int bits);

class EightBits
{
public:
    explicit EightBits(SampleLight light);

    // One row of width pixels, three 16-bit samples each (four with alpha, which is rounded alone),
    // to as many of eight bits.
    void row(const std::uint16_t *samples, int width, bool alpha, std::uint8_t *out) const;

    // The SDR range's white in an HDR picture, in candelas a square metre (ITU-R BT.2408), and the
    // brightest light its roll-off keeps apart from white.
    static constexpr double kSdrWhiteNits = 203;
    static constexpr double kBrightestNits = 1000;

private:
    void hdrRow(const std::uint16_t *samples, int width, bool alpha, std::uint8_t *out) const;

    SampleLight m_light;
    int m_most;                       // the largest sample
    std::vector<float> m_linear;      // a sample's light, SDR white 1; for HLG, the scene's light
    std::vector<float> m_hlgGain;     // HLG's system gain by the scene's luminance, in kLuminanceSteps
    std::vector<std::uint8_t> m_srgb; // sRGB's eight bits of linear light from 0 to 1, in kSrgbSteps
    float m_toSrgb[3][3];
};
