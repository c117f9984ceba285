#include "form4.h"

Form4::Form4(Companions &companions, RandomSource &random, QWidget *parent)
    : BoardWindow(BoardPicture::B, companions, random, parent)
{
    setObjectName(QStringLiteral("Form4"));
}
