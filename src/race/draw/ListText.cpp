/*
 * Builds and splits the texts of the draw lists. A text from ListText opens with a break, so
 * ListLines gives back its lines with one empty line first: "\n\rA\n\rB\n\r" splits into "", "A"
 * and "B".
 */
#include "race/draw/ListText.h"

namespace race::draw {

QString ListText(const QStringList &lines)
{
    QString text = kListBreak;
    for (const QString &line : lines)
        text += line + kListBreak;
    return text;
}

QString NumberColumnText(int count)
{
    QStringList numbers;
    for (int i = 1; i <= count; ++i)
        numbers.append(u' ' + QString::number(i));
    return ListText(numbers);
}

QStringList ListLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r') {
            ++i;
            continue;
        }
        lines.append(text.mid(start, i - start));
        // LF CR and CR LF are one break each.
        const QChar partner = c == u'\n' ? u'\r' : u'\n';
        // Only the opposite character joins a break, so "\n\n" is two breaks with an empty line
        // between them.
        if (i + 1 < n && text.at(i + 1) == partner)
            ++i;
        ++i;
        start = i;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

} // namespace race::draw
