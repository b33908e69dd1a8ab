#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace pdv {

// How the bytes of a product file were read.
enum class CodificacaoCsv { Utf8, Windows1252 };

struct TextoCsv {
    QString texto;
    CodificacaoCsv codificacao = CodificacaoCsv::Utf8;
};

// The text of a chosen file. UTF-8, with or without a byte-order mark; a file that is not
// valid UTF-8 and carries no mark is read as Windows-1252, the code page a spreadsheet in
// Brazil saves "CSV" in (every byte is a character there, so nothing else is guessed).
// Throws RuleError with a sentence for the user for bytes that are not text (NUL bytes,
// UTF-16) and for a file marked UTF-8 whose bytes are not.
TextoCsv lerTextoCsv(const QByteArray &bytes);

// What the preview says about how the file was read: "Arquivo lido como Windows-1252.",
// nothing for UTF-8.
QString avisoDaCodificacao(CodificacaoCsv codificacao);

} // namespace pdv
