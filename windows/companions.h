// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reference and counter windows, one of each for the whole run, made the first time they are asked for.
#pragma once

#include <memory>

class Form2;
class Form3;

class Companions
{
public:
    Companions();
    ~Companions();

    Form2 &reference();
    Form3 &counter();

    bool hasReference() const { return m_reference != nullptr; }
    bool hasCounter() const { return m_counter != nullptr; }

private:
    std::unique_ptr<Form2> m_reference;
    std::unique_ptr<Form3> m_counter;
};
