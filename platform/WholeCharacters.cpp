/*
 * Copies ordinary characters and complete surrogate pairs, and leaves out lone surrogates.
 */
#include "WholeCharacters.h"

QString WithoutHalfCharacters(const QString &text) {
    QString whole;
    whole.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            whole += c;
            // Takes the low half along, so the loop does not meet it alone.
            whole += text.at(++i);
        } else if (!c.isSurrogate()) {
            whole += c;
        }
    }
    return whole;
}
