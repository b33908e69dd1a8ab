#pragma once

#include "core/domain/PixBrCode.h"
#include "core/printing/CupomData.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

namespace pdv {

// The store identity shown in the frame: what documents print (CabecalhoLoja, so a
// LojaConfig is passed wherever a header is asked for) plus the logo.
struct LojaConfig : CabecalhoLoja {
    QString logo;
    // Who receives PIX payments, as typed: the key, the receiver's name (the store name
    // when empty) and city. No key, no PIX QR code.
    QString chavePix;
    QString nomePix;
    QString cidadePix;
    // Fields found in the stored record that this version does not know; written back
    // unchanged.
    QJsonObject outros;

    bool operator==(const LojaConfig &) const = default;
};

class PreferenceStore;

// The stored record over the defaults, field by field; the defaults when nothing is
// stored or the text is not a JSON object. Never fails.
LojaConfig loadLojaConfig(const PreferenceStore &store);
LojaConfig lojaConfigFromJson(const QString &json);

// The PIX receiver of the store identity; nothing while no key is typed. Throws RuleError
// when the key does not read or the name or city is missing.
std::optional<RecebedorPix> recebedorPix(const LojaConfig &loja);

QString lojaConfigToJson(const LojaConfig &loja);
void saveLojaConfig(PreferenceStore &store, const LojaConfig &loja);

} // namespace pdv
