/*
 * Decides by Unicode category, so a tab is blanked too; each replacement is one for one and keeps
 * the length.
 */
#include "LineBreaks.h"

#include <algorithm>

bool BreaksLine(QChar c) {
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString WithLineBreaksBlanked(QString text) {
    std::replace_if(text.begin(), text.end(), BreaksLine, QLatin1Char(' '));
    return text;
}
