// SPDX-FileCopyrightText: 2026 The Trevalo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "companions.h"

#include "form2.h"
#include "form3.h"

// Each accessor fills its empty pointer once and then returns the same object; the destructor is
// defined here because unique_ptr can delete the windows only where Form2 and Form3 are complete
// types.
Companions::Companions() = default;
Companions::~Companions() = default;

Form2 &Companions::reference()
{
    if (!m_reference)
        m_reference = std::make_unique<Form2>();
    return *m_reference;
}

Form3 &Companions::counter()
{
    if (!m_counter)
        m_counter = std::make_unique<Form3>();
    return *m_counter;
}
