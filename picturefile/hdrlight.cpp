// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "hdrlight.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSrgbSteps = 16384;
constexpr int kLuminanceSteps = 16384;

// SMPTE ST 2084 (PQ): a signal of 0 to 1 as light, in candelas a square metre.
double pqLight(double signal)
{
    constexpr double m1 = 2610.0 / 16384, m2 = 2523.0 / 4096 * 128;
    constexpr double c1 = 3424.0 / 4096, c2 = 2413.0 / 4096 * 32, c3 = 2392.0 / 4096 * 32;
    const double p = std::pow(std::clamp(signal, 0.0, 1.0), 1 / m2);
    return 10000 * std::pow(std::max(p - c1, 0.0) / (c2 - c3 * p), 1 / m1);
}

// ITU-R BT.2100 HLG: a signal of 0 to 1 as the scene's light, 0 to 1.
double hlgSceneLight(double signal)
{
    constexpr double a = 0.17883277, b = 0.28466892, c = 0.55991073; // 1 - 4a, 0.5 - a ln(4a)
    signal = std::clamp(signal, 0.0, 1.0);
    return signal <= 0.5 ? signal * signal / 3 : (std::exp((signal - c) / a) + b) / 12;
}

// HLG's display gamma for a 1,000-nit screen, and the luminance weights of BT.2020's primaries.
constexpr double kHlgGamma = 1.2;
constexpr double kBt2020Luma[3] = {0.2627, 0.6780, 0.0593};
constexpr double kSrgbLuma[3] = {0.2126, 0.7152, 0.0722};

// Linear light from one set of primaries to sRGB's (both with D65's white).
constexpr float kBt2020ToSrgb[3][3] = {
        {1.6605f, -0.5876f, -0.0728f}, {-0.1246f, 1.1329f, -0.0083f}, {-0.0182f, -0.1006f, 1.1187f}};
constexpr float kP3ToSrgb[3][3] = {{1.2249f, -0.2247f, 0.0f}, {-0.0420f, 1.0419f, 0.0f}, {-0.0197f, -0.0786f, 1.0979f}};
constexpr float kSame[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

std::uint8_t srgbByte(double linear)
{
    linear = std::clamp(linear, 0.0, 1.0);
    const double encoded = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(encoded * 255));
}

// Light above the knee rolled off so that the brightest comes to white, and below it as it is: a
// Reinhard curve joined smoothly to the straight line (BT.2390's idea, in its simplest form).
constexpr float kKnee = 0.8f;
float rolledOff(float luminance)
{
    if (luminance <= kKnee)
        return luminance;
    constexpr float brightest = float((EightBits::kBrightestNits / EightBits::kSdrWhiteNits - kKnee) / (1 - kKnee));
    const float t = (luminance - kKnee) / (1 - kKnee);
    return kKnee + (1 - kKnee) * t * (1 + t / (brightest * brightest)) / (1 + t);
}

} // namespace

SampleLight sampleLightOf(int transfer, int primaries, int bits)
{
    SampleLight light;
    light.bits = std::clamp(bits, 1, 16);
    light.transfer = transfer == 16 ? SampleLight::Transfer::Pq
            : transfer == 18        ? SampleLight::Transfer::Hlg
                                    : SampleLight::Transfer::Sdr;
    light.primaries = primaries == 9 ? SampleLight::Primaries::Bt2020
            : primaries == 12        ? SampleLight::Primaries::DisplayP3
                                     : SampleLight::Primaries::Srgb;
    return light;
}

EightBits::EightBits(SampleLight light)
    : m_light(light)
    , m_most((1 << light.bits) - 1)
{
    const auto &matrix = light.primaries == SampleLight::Primaries::Bt2020 ? kBt2020ToSrgb
            : light.primaries == SampleLight::Primaries::DisplayP3         ? kP3ToSrgb
                                                                           : kSame;
    std::copy(&matrix[0][0], &matrix[0][0] + 9, &m_toSrgb[0][0]);
    if (light.transfer == SampleLight::Transfer::Sdr)
        return;
    m_linear.resize(std::size_t(m_most) + 1);
    for (int v = 0; v <= m_most; ++v) {
        const double signal = double(v) / m_most;
        m_linear[std::size_t(v)] = light.transfer == SampleLight::Transfer::Pq ? float(pqLight(signal) / kSdrWhiteNits)
                                                                               : float(hlgSceneLight(signal));
    }
    if (light.transfer == SampleLight::Transfer::Hlg) {
        // The screen's light is the scene's times its luminance to the gamma less one, at 1,000 nits.
        m_hlgGain.resize(kLuminanceSteps + 1);
        for (int i = 0; i <= kLuminanceSteps; ++i)
            m_hlgGain[std::size_t(i)] =
                    float(kBrightestNits / kSdrWhiteNits * std::pow(double(i) / kLuminanceSteps, kHlgGamma - 1));
    }
    m_srgb.resize(kSrgbSteps + 1);
    for (int i = 0; i <= kSrgbSteps; ++i)
        m_srgb[std::size_t(i)] = srgbByte(double(i) / kSrgbSteps);
}

void EightBits::row(const std::uint16_t *samples, int width, bool alpha, std::uint8_t *out) const
{
    if (m_light.transfer != SampleLight::Transfer::Sdr) {
        hdrRow(samples, width, alpha, out);
        return;
    }
    // Rounded once, here: the samples keep their precision through the colour conversion.
    const int count = width * (alpha ? 4 : 3);
    const unsigned most = unsigned(m_most);
    for (int i = 0; i < count; ++i)
        out[i] = std::uint8_t((std::min<unsigned>(samples[i], most) * 255u + most / 2) / most);
}

void EightBits::hdrRow(const std::uint16_t *samples, int width, bool alpha, std::uint8_t *out) const
{
    const int channels = alpha ? 4 : 3;
    const unsigned most = unsigned(m_most);
    const auto linear = [&](std::uint16_t v) { return m_linear[std::min<unsigned>(v, most)]; };
    for (int x = 0; x < width; ++x) {
        const std::uint16_t *in = samples + std::size_t(x) * std::size_t(channels);
        float rgb[3] = {linear(in[0]), linear(in[1]), linear(in[2])};
        if (m_light.transfer == SampleLight::Transfer::Hlg) {
            const double scene = kBt2020Luma[0] * rgb[0] + kBt2020Luma[1] * rgb[1] + kBt2020Luma[2] * rgb[2];
            const float gain = m_hlgGain[std::size_t(std::lround(std::clamp(scene, 0.0, 1.0) * kLuminanceSteps))];
            for (float &c : rgb)
                c *= gain;
        }
        float shown[3];
        for (int i = 0; i < 3; ++i)
            shown[i] = m_toSrgb[i][0] * rgb[0] + m_toSrgb[i][1] * rgb[1] + m_toSrgb[i][2] * rgb[2];
        // The roll-off on luminance, every channel scaled alike, so that a colour keeps its hue.
        const float luminance = float(kSrgbLuma[0] * shown[0] + kSrgbLuma[1] * shown[1] + kSrgbLuma[2] * shown[2]);
        const float scale = luminance > kKnee ? rolledOff(luminance) / luminance : 1.0f;
        std::uint8_t *o = out + std::size_t(x) * std::size_t(channels);
        for (int i = 0; i < 3; ++i)
            o[i] = m_srgb[std::size_t(std::lround(std::clamp(shown[i] * scale, 0.0f, 1.0f) * kSrgbSteps))];
        if (alpha)
            o[3] = std::uint8_t((std::min<unsigned>(in[3], most) * 255u + most / 2) / most);
    }
}
