// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/beir/uncertainty.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace beir {

constexpr double kTwoPi = 6.283185307179586476925286766559;

// The draws of one block: std::mt19937_64 and std::seed_seq are specified to the
// bit by the standard, and the conversion to (0, 1) and to a normal is our own,
// so every machine draws the same numbers (unlike std::normal_distribution).
class Stream
{
public:
    Stream(std::uint32_t seed, std::uint64_t block)
    {
        std::seed_seq sequence{seed, static_cast<std::uint32_t>(block), static_cast<std::uint32_t>(block >> 32),
                               0x6d43u};
        m_generator.seed(sequence);
    }
    // A person's block: the seed, the person's stream number and the block.
    Stream(std::uint32_t seed, std::uint64_t person, std::uint64_t block)
    {
        std::seed_seq sequence{seed,
                               static_cast<std::uint32_t>(block),
                               static_cast<std::uint32_t>(block >> 32),
                               static_cast<std::uint32_t>(person),
                               static_cast<std::uint32_t>(person >> 32),
                               0x4869u};
        m_generator.seed(sequence);
    }
    // A cohort's block: the draws every person of a cohort shares in a sample
    // (the risk coefficients and the DDREF), from the seed and the block alone.
    enum Cohort { COHORT };
    Stream(std::uint32_t seed, std::uint64_t block, Cohort)
    {
        std::seed_seq sequence{seed, static_cast<std::uint32_t>(block), static_cast<std::uint32_t>(block >> 32), 0x436fu};
        m_generator.seed(sequence);
    }
    // Uniform in (0, 1): 53 random bits, centred in their cell so 0 and 1 never occur.
    double uniform() { return (static_cast<double>(m_generator() >> 11) + 0.5) * 0x1p-53; }
    // Box-Muller gives two independent normals per pair of uniforms; the second
    // is kept for the next call, which halves the logarithms and roots.
    double normal()
    {
        if (m_hasSpare) {
            m_hasSpare = false;
            return m_spare;
        }
        const double u1 = uniform();
        const double u2 = uniform();
        const double radius = std::sqrt(-2 * std::log(u1));
        m_spare = radius * std::sin(kTwoPi * u2);
        m_hasSpare = true;
        return radius * std::cos(kTwoPi * u2);
    }

private:
    std::mt19937_64 m_generator;
    double m_spare = 0;
    bool m_hasSpare = false;
};


// One draw of a dose (Sv) and of a coefficient, as the single-exposure run draws them.
double drawDose(const DoseSpread &d, Stream &s);
double drawCoefficient(const CoefficientSpread &c, Stream &s);

} // namespace beir
