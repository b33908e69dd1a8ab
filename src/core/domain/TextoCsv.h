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

// A file's bytes that lerTextoCsv would take, and how they are text, not yet decoded: a
// large file is read into rows a stretch at a time (TrechosTextoCsv), never held whole
// as text at two bytes a character.
struct BytesCsv {
    QByteArray bytes;
    CodificacaoCsv codificacao = CodificacaoCsv::Utf8;
};

// The checks and the choice of lerTextoCsv, without keeping the decoded text. Throws
// RuleError as lerTextoCsv does.
BytesCsv verificarBytesCsv(QByteArray bytes);

// Decodes checked bytes a stretch of about `tamanhoTrecho` bytes at a time, each stretch
// ending between two characters; the stretches joined are lerTextoCsv's text.
class TrechosTextoCsv {
public:
    explicit TrechosTextoCsv(const BytesCsv &arquivo, qsizetype tamanhoTrecho = 256 * 1024);
    // The next stretch's text, or false at the end.
    bool proximo(QString &trecho);
    qsizetype lidos() const { return m_inicio; }
    qsizetype total() const { return m_arquivo.bytes.size(); }

private:
    const BytesCsv &m_arquivo;
    qsizetype m_tamanhoTrecho;
    qsizetype m_inicio = 0;
};

// What the preview says about how the file was read: "Arquivo lido como Windows-1252.",
// nothing for UTF-8.
QString avisoDaCodificacao(CodificacaoCsv codificacao);

} // namespace pdv
