#pragma once

#include <QString>

// A text longer than the 32,767 characters a plain QLineEdit keeps, made of
// the characters a number box sees most: digits, a point, an exponent, signs,
// a comma, a blank and a letter.
inline QString LongText(int length = 40000) {
    static const char16_t pieces[] = u"0123456789.e-, x";
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i) {
        text += QChar(pieces[i % 16]);
    }
    return text;
}
