/*
 * Copies a text one UTF-16 unit at a time, keeping surrogate pairs whole and putting one U+FFFD
 * for each refused unit, so the length stays the same.
 */
#include "XmlSafeText.h"

namespace {

bool IsAllowedSingleUnit(char16_t unit) {
    if (unit < 0x20) {
        return unit == u'\t' || unit == u'\n' || unit == u'\r';
    }
    return !QChar::isSurrogate(unit) && unit != 0xFFFE && unit != 0xFFFF;
}

} // namespace

QString XmlSafeText(const QString &text) {
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        const bool pairStarts =
            QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode());
        if (pairStarts) {
            safe.append(text.at(i));
            // Steps over the low half, which the next round would otherwise replace as a lone
            // surrogate.
            safe.append(text.at(++i));
        } else if (IsAllowedSingleUnit(unit)) {
            safe.append(text.at(i));
        } else {
            safe.append(QChar::ReplacementCharacter);
        }
    }
    return safe;
}
