/*
 * Turns printer bytes into plain text in a single pass, so that a test can compare a receipt line
 * by line. The loop looks at one byte, decides how many parameter bytes belong to it and moves the
 * index past them, while text piles up in the current line. Alignment is state that lasts from one
 * line to the next and is applied only when a line is closed.
 */
#include "EscPosText.h"

#include <QtCore/QStringList>

namespace pdv::test {

namespace {

// Code page 850, bytes 0x80 to 0xFF.
const char16_t kCp850Alta[] =
    u"\u00C7\u00FC\u00E9\u00E2\u00E4\u00E0\u00E5\u00E7\u00EA\u00EB\u00E8\u00EF\u00EE\u00EC\u00C4\u00C5"
    u"\u00C9\u00E6\u00C6\u00F4\u00F6\u00F2\u00FB\u00F9\u00FF\u00D6\u00DC\u00F8\u00A3\u00D8\u00D7\u0192"
    u"\u00E1\u00ED\u00F3\u00FA\u00F1\u00D1\u00AA\u00BA\u00BF\u00AE\u00AC\u00BD\u00BC\u00A1\u00AB\u00BB"
    u"\u2591\u2592\u2593\u2502\u2524\u00C1\u00C2\u00C0\u00A9\u2563\u2551\u2557\u255D\u00A2\u00A5\u2510"
    u"\u2514\u2534\u252C\u251C\u2500\u253C\u00E3\u00C3\u255A\u2554\u2569\u2566\u2560\u2550\u256C\u00A4"
    u"\u00F0\u00D0\u00CA\u00CB\u00C8\u0131\u00CD\u00CE\u00CF\u2518\u250C\u2588\u2584\u00A6\u00CC\u2580"
    u"\u00D3\u00DF\u00D4\u00D2\u00F5\u00D5\u00B5\u00FE\u00DE\u00DA\u00DB\u00D9\u00FD\u00DD\u00AF\u00B4"
    u"\u00AD\u00B1\u2017\u00BE\u00B6\u00A7\u00F7\u00B8\u00B0\u00A8\u00B7\u00B9\u00B3\u00B2\u25A0\u00A0";

} // namespace

QString renderEscPos(const QByteArray &bytes, int width)
{
    QStringList linhas;
    QString atual;
    int alinhamento = 0;
    auto fecharLinha = [&] {
        // An empty line has nothing to move.
        const qsizetype sobra = atual.isEmpty() ? 0 : width - atual.size();
        // With width 48 and the 5 characters of "TOTAL", 43 columns are left over: centring puts
        // 21 spaces in front, right alignment 43. A line wider than the paper is left as it is.
        if (alinhamento == 1 && sobra > 0)
            atual.prepend(QString(sobra / 2, u' '));
        else if (alinhamento == 2 && sobra > 0)
            atual.prepend(QString(sobra, u' '));
        linhas.append(atual);
        atual.clear();
    };

    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x1B && i + 1 < bytes.size()) {
            const char cmd = bytes[i + 1];
            if (cmd == '@') {
                // The loop's own ++i steps over the last byte, so each branch adds one less than
                // the command's length.
                i += 1;
            } else if ((cmd == 't' || cmd == 'M' || cmd == 'E' || cmd == 'a') && i + 2 < bytes.size()) {
                if (cmd == 'a')
                    alinhamento = bytes[i + 2];
                i += 2;
            } else {
                atual += QStringLiteral("<ESC %1>").arg(cmd);
                i += 1;
            }
        } else if (b == 0x1D && i + 2 < bytes.size() &&
                   (bytes[i + 1] == '!' || bytes[i + 1] == 'h' || bytes[i + 1] == 'w' || bytes[i + 1] == 'H' ||
                    bytes[i + 1] == 'f')) {
            i += 2;
        } else if (b == 0x1D && i + 3 < bytes.size() && bytes[i + 1] == 'k' && bytes[i + 2] == 73) {
            // CODE128: its data after the code set, as the text printed below it.
            const int n = static_cast<unsigned char>(bytes[i + 3]);
            // n also counts the two code set bytes, so the data starts at i + 6 and is n - 2 long:
            // n = 10 leaves 8 characters.
            atual += QStringLiteral("<CODE128 %1>").arg(QString::fromLatin1(bytes.mid(i + 6, n - 2)));
            i += 3 + n;
        } else if (b == 0x1D && i + 3 < bytes.size() && bytes[i + 1] == 'V') {
            // Text still waiting for its line feed must come out above the cut mark.
            if (!atual.isEmpty())
                fecharLinha();
            linhas.append(QStringLiteral("<CORTE>"));
            i += 3;
        } else if (b == 0x0A) {
            fecharLinha();
        } else if (b < 0x20) {
            // Other control bytes show as two hex digits, so 0x07 becomes "<07>".
            atual += QStringLiteral("<%1>").arg(int(b), 2, 16, QLatin1Char('0'));
        } else if (b < 0x80) {
            atual += QLatin1Char(char(b));
        } else {
            atual += QChar(kCp850Alta[b - 0x80]);
        }
    }
    // Keeps a last line that has no line feed after it.
    if (!atual.isEmpty())
        fecharLinha();
    return linhas.join(u'\n');
}

} // namespace pdv::test
