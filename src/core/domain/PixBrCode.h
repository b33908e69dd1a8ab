#pragma once

#include "core/Money.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <optional>

namespace pdv {

// The five kinds of PIX key a receiver can register.
enum class TipoChavePix { Cpf, Cnpj, Email, Telefone, Aleatoria };

// A PIX key as the payer's bank looks it up: CPF and CNPJ as bare digits, the e-mail and
// the random key in lower case, the phone as "+55" followed by area code and number.
struct ChavePix {
    TipoChavePix tipo = TipoChavePix::Aleatoria;
    QString valor;

    bool operator==(const ChavePix &) const = default;
};

// "CPF", "CNPJ", "E-mail", "Telefone" or "Chave aleatória".
QString rotuloTipoChavePix(TipoChavePix tipo);

// Reads a typed key: a CPF or CNPJ with or without its dots, dash and slash (check digits
// verified), an e-mail, a phone written with "+55", or a random key (8-4-4-4-12 hex
// digits). Throws RuleError with the sentence to show when the text is none of these.
ChavePix lerChavePix(const QString &texto);

// Who receives a PIX payment: the key and the name and city the payer's app shows.
struct RecebedorPix {
    ChavePix chave;
    QString nome;
    QString cidade;
};

// The receiver from the three typed texts; nothing when no key is typed. Throws RuleError
// when the key does not read or the name or city is missing.
std::optional<RecebedorPix> lerRecebedorPix(const QString &chave, const QString &nome, const QString &cidade);

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial value 0xFFFF, no reflection, no final
// xor), the check that closes every BR Code.
quint16 crc16BrCode(QByteArrayView dados);

// One static charge: who receives, how much (0: the payer types the amount) and the
// transaction id shown in the payer's statement (empty: none).
struct CobrancaPix {
    RecebedorPix recebedor;
    Cents valor = 0;
    QString txid;
};

// The "copia e cola" text of a static PIX charge (the BR Code the QR code carries): the
// merchant-presented payload with the key, amount, name (up to 25 characters), city (up to
// 15), transaction id (letters and digits, up to 25, "***" when there is none) and the
// closing CRC. Name and city lose their accents and anything outside printable ASCII.
QString montarBrCode(const CobrancaPix &cobranca);

// The transaction id of a sale: "PDV" and the sale's number.
QString txidVenda(qint64 numeroVenda);

} // namespace pdv
