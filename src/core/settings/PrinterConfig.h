#pragma once

#include <QtCore/QString>

#include <optional>

namespace pdv {

inline constexpr int CHARS_PER_LINE_MIN = 24;
inline constexpr int CHARS_PER_LINE_MAX = 80;

// Paper width in millimetres; stored as "80" or "58".
enum class LarguraPapel { mm80, mm58 };
// The store copy: the complete receipt, or one without item lines, subtotal and discount;
// stored as "completa" or "simples".
enum class ModoViaLoja { completa, simples };

QString codigoLarguraPapel(LarguraPapel largura);
// Anything but exactly "58" reads as 80 mm, the default.
LarguraPapel larguraPapelDeCodigo(const QString &codigo);
QString codigoModoViaLoja(ModoViaLoja modo);
// Anything but exactly "simples" reads as the complete copy, the default.
ModoViaLoja modoViaLojaDeCodigo(const QString &codigo);

// The receipt printer and how receipts are laid out on it.
struct PrinterConfig {
    QString printerName;         // empty: no printer configured
    bool autoPrint = true;       // customer copy after every sale
    bool printStoreCopy = false; // store copy after every sale
    ModoViaLoja storeCopyMode = ModoViaLoja::completa;
    LarguraPapel paperWidth = LarguraPapel::mm80;
    std::optional<int> charsPerLine; // 24 … 80, overrides the paper width
    bool compactFont = false;        // the printer's smaller font B
    bool openDrawerOnCash = false;   // pulse the cash drawer after cash sales, top-ups and withdrawals
    bool printPixQr = false;         // the PIX QR code on the customer copy of a PIX sale

    bool operator==(const PrinterConfig &) const = default;
};

class PreferenceStore;

// The stored record rebuilt field by field: wrongly typed or out-of-range fields fall
// back to their defaults, unknown fields are dropped. Never fails.
PrinterConfig loadPrinterConfig(const PreferenceStore &store);
PrinterConfig printerConfigFromJson(const QString &json);

QString printerConfigToJson(const PrinterConfig &config);
void savePrinterConfig(PreferenceStore &store, const PrinterConfig &config);

// Characters per receipt line: the explicit count, else 32 on 58 mm paper, else 48.
int resolveCharsPerLine(const PrinterConfig &config);

// The settings screen's characters-per-line field: empty text removes the setting,
// text starting with a whole number stores it clamped to 24 … 80, anything else leaves
// the setting as it was.
PrinterConfig withCharsPerLineText(PrinterConfig config, const QString &typed);

} // namespace pdv
